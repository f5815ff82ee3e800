#pragma once
// "ram.dat" in the current folder: the machine's memory image.
namespace kalvera {

// Saving writes a temporary file beside it and renames it over the old one,
// so a failed save keeps the old file whole.
void LoadRamImage();
void SaveRamImage();

}  // namespace kalvera
