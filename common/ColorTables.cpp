#include "ColorTables.h"

#include <cstring>

unsigned char greyLevels[257];
unsigned char hotColors[767][3];
unsigned char invalidHotColor[3];
unsigned char hotBgra[768][4];
unsigned char hotRgb[768][3];

static void setRgb(unsigned char* p, int r, int g, int b)
{
    p[0] = static_cast<unsigned char>(r);
    p[1] = static_cast<unsigned char>(g);
    p[2] = static_cast<unsigned char>(b);
}

static void fillHotColors()
{
    for (int i = 0; i <= 255; ++i)
        setRgb(hotColors[i], i, 0, 0);
    for (int i = 256; i <= 510; ++i)
        setRgb(hotColors[i], 255, i - 255, 0);
    for (int i = 511; i <= 765; ++i)
        setRgb(hotColors[i], 255, 255, i - 510);
    setRgb(hotColors[766], 255, 255, 255);
    setRgb(invalidHotColor, 210, 220, 210);
}

static void fillPixelTables()
{
    for (int i = 0; i <= 767; ++i) {
        const unsigned char* c = i < 767 ? hotColors[i] : invalidHotColor;
        std::memcpy(hotRgb[i], c, 3);
        hotBgra[i][0] = c[2];
        hotBgra[i][1] = c[1];
        hotBgra[i][2] = c[0];
        hotBgra[i][3] = 255;
    }
}

void initColorTables()
{
    for (int i = 0; i <= 255; ++i)
        greyLevels[i] = static_cast<unsigned char>(i);
    greyLevels[256] = 192;
    fillHotColors();
    fillPixelTables();
}

// The entry functions take any t: a product that does not fit an int (NaN,
// infinities, huge values) counts as the smallest int and so gives index 0.
// The renderers clamp t to 0 ... 1 first and call scaleIndex directly.
static int entryIndex(double t, double scale, double last)
{
    return t * scale < 2147483648.0 ? scaleIndex(t, scale, last) : 0;
}

const unsigned char* greyEntry(double t, bool valid)
{
    return valid ? &greyLevels[entryIndex(t, 256.0, 255.0)] : &greyLevels[256];
}

const unsigned char* hotEntry(double t, bool valid)
{
    return valid ? hotColors[entryIndex(t, 766.0, 766.0)] : invalidHotColor;
}

ColorEntryFn colorLookupFor(int format)
{
    return format == 4 || format == 5 || format == 13 ? hotEntry : greyEntry;
}
