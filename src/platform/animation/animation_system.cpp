/*
 * Hands the frame's delta time to Animator::AdvanceAll, which steps the enabled animators.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/time/time.h"

namespace cb {

void AnimationSystem::Animate() { Animator::AdvanceAll(Time::DeltaTime()); }

}  // namespace cb
