#pragma once
// The grey and hot colour scales as byte tables, built once by start-up
// (initColorTables) and only read afterwards.

// Entry i is grey level i for i = 0 ... 255; entry 256 is the grey of an
// invalid pixel (192).
extern unsigned char greyLevels[257];
// Black, red, yellow, white as red-first triplets; entries 765 and 766 are
// both white.
extern unsigned char hotColors[767][3];
extern unsigned char invalidHotColor[3];

// The hot scale in the byte order written per pixel, with the invalid colour
// as entry 767, so that a renderer looks up valid and invalid pixels alike.
extern unsigned char hotBgra[768][4];
extern unsigned char hotRgb[768][3];

void initColorTables();

// One table entry for a scale fraction t (normally 0 ... 1).
const unsigned char* greyEntry(double t, bool valid);
const unsigned char* hotEntry(double t, bool valid);

using ColorEntryFn = const unsigned char* (*)(double t, bool valid);
// hotEntry for the formats 4, 5 and 13, greyEntry otherwise.
ColorEntryFn colorLookupFor(int format);

// Index into a scale of last + 1 entries for t x scale: truncated toward
// zero and clamped in double, so NaN and infinities never reach the int
// conversion (NaN gives 0).
inline int scaleIndex(double t, double scale, double last)
{
    double s = t * scale;
    s = s >= 0.0 ? s : 0.0;
    s = s <= last ? s : last;
    return int(s);
}
