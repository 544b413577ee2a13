#pragma once
// Builds the grey and hot colour tables; called once by start-up.
void initColorTables();
