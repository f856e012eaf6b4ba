#include "armoury/ArmouryStatics.h"

#include "armoury/Guns_Selection.h"

namespace armoury {

void ResetStatics() {
  Guns_Selection::g_no = 0;
}

}  // namespace armoury
