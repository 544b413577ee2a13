#include "xafs/LcfASetup.h"

namespace {

const int lcfASetupTypeId = qRegisterMetaType<LcfASetup>("LcfASetup");

} // namespace

LcfASetup::LcfASetup()
{
    Q_UNUSED(lcfASetupTypeId);
}
