#pragma once
// The root of a tree that another pass draws in screen space, over the world (the user
// interface's canvas): the world's camera leaves the tree's particle effects to that pass.

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace cb {

class ScreenSpaceRoot : public Component {
 public:
  /// Whether `object` lies inside such a tree (is its root, or is below one).
  static bool Contains(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
      if (o->GetComponent<ScreenSpaceRoot>()) return true;
    return false;
  }
};

}  // namespace cb
