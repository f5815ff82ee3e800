/*
 * Supplies the program's window icon: a 32 by 32 pixel image kept as XPM text in a string array,
 * which ProgramIconPixmap hands to QPixmap to decode. The first string gives width, height, colour
 * count and characters per pixel. The next strings map each character to a colour, with "."
 * transparent. The last 32 strings are the rows from top to bottom, and each must be exactly 32
 * characters long, using only the mapped characters.
 */
#include "shell/program_icon.h"

namespace kalvera {

namespace {

// A monitor with a "K" and lines of text on its screen, the sound going out
// to its right, and the keyboard below.
// clang-format off
const char* const kProgramIconXpm[] = {
    "32 32 11 1",
    ". c None",
    "k c #000000",
    "g c #808080",
    "l c #C0C0C0",
    "w c #FFFFFF",
    "b c #000080",
    "y c #FFFF00",
    "c c #00FFFF",
    "r c #FF0000",
    "m c #800000",
    "G c #00FF00",
    "................................",
    "................................",
    "kkkkkkkkkkkkkkkkkkkkkkkk........",
    "kwwwwwwwwwwwwwwwwwwwwwgk........",
    "kwllllllllllllllllllllgk........",
    "kwlgggggggggggggggggglgk...rr...",
    "kwlgbbbbbbbbbbbbbbbbwlgk....rr..",
    "kwlgbbbbbbbbbbbbbbbbwlgk..mm.rr.",
    "kwlgbbyybbyybbbbbbbbwlgk...mm.r.",
    "kwlgbbyybyybbccccccbwlgk.rr.m.r.",
    "kwlgbbyyyybbbbbbbbbbwlgk..r.m.rr",
    "kwlgbbyyybbbbcccccbbwlgk..r.m.rr",
    "kwlgbbyyybbbbbbbbbbbwlgk..r.m.rr",
    "kwlgbbyyyybbbccccccbwlgk..r.m.rr",
    "kwlgbbyybyybbbbbbbbbwlgk.rr.m.r.",
    "kwlgbbyybbyybccccbbbwlgk...mm.r.",
    "kwlgbbbbbbbbbbbbbbbbwlgk..mm.rr.",
    "kwlgbbbbbbbbbbbbbbbbwlgk....rr..",
    "kwlgwwwwwwwwwwwwwwwwwlgk...rr...",
    "kwllllllllllllllllllllgk........",
    "kwllllllllllllllllGGllgk........",
    "kggggggggggggggggggggggk........",
    "kkkkkkkkkkkkkkkkkkkkkkkk........",
    "........kggggggk................",
    "........kggggggk................",
    "..kkkkkkkkkkkkkkkkkkkkkk........",
    "..klglglglglglglglglgllk........",
    "..kllllllllllllllllllllk........",
    "..klglglglglglglglglgllk........",
    "..kllllggggggggggglllllk........",
    "..kkkkkkkkkkkkkkkkkkkkkk........",
    "................................"
};
// clang-format on

}  // namespace

// A new pixmap is decoded from the XPM text on every call; nothing is cached.
QPixmap ProgramIconPixmap() { return QPixmap(kProgramIconXpm); }

}  // namespace kalvera
