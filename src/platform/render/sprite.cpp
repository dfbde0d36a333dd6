#include "platform/render/sprite.h"

namespace cb {

std::uint64_t Sprite::NextSerial() {
  static std::uint64_t next = 1;
  return next++;
}

}  // namespace cb
