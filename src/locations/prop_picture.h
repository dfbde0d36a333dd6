#pragma once
// How a two-state prop (box, curtain, door) shows its state: its direct children named "Closed"
// and "Open" are the two pictures, and only the one for the current state is shown. A prop
// without them simply shows no change of picture.

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace cb {

inline void ShowStatePicture(SceneObject& prop, bool open) {
  for (Transform* child : prop.transform.Children()) {
    SceneObject& picture = child->Owner();
    if (picture.name == "Closed") picture.SetActive(!open);
    if (picture.name == "Open") picture.SetActive(open);
  }
}

}  // namespace cb
