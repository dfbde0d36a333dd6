/*
 * Subscribes for exactly the object's lifetime; the handler saves the room without looking at
 * which moment came.
 */
#include "flow/closing_saver.h"

#include "flow/scene_leaving.h"

namespace cb {

ClosingSaver::ClosingSaver() { AppLifecycle::Notices().Add(this, &ClosingSaver::OnNotice); }

ClosingSaver::~ClosingSaver() { AppLifecycle::Notices().Remove(this, &ClosingSaver::OnNotice); }

void ClosingSaver::OnNotice(AppLifecycle::Moment) { SceneLeaving::SaveRoom(); }

}  // namespace cb
