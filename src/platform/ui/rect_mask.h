#pragma once
// Clips the user interface below it to its RectTransform (a scroll list's window): nothing of
// its descendants draws outside, and the pointer does not reach them there.

#include "platform/scene/component.h"

namespace cb {

class RectMask : public Component {
 public:
  CB_REFLECT(RectMask) { (void)r; }
};

}  // namespace cb
