#include "platform/log.h"

int main() {
  cb::Log("Chalkboard");
  return 0;
}
