#include "xafs/LcfASetup.h"

namespace {

[[maybe_unused]] const int lcfASetupTypeId = qRegisterMetaType<LcfASetup>("LcfASetup");

} // namespace

// Out of line, so that every program that makes a setup links the registration.
LcfASetup::LcfASetup() = default;
