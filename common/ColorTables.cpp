#include "ColorTables.h"

void initColorTables()
{
}
