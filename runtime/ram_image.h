#pragma once
// "ram.dat" in the current folder (an installed program's in the user's data
// folder: platform/file_places.h): the machine's memory image.
namespace kalvera {

// Saving writes a temporary file beside it and renames it over the old one,
// so a failed save keeps the old file whole.
void LoadRamImage();
// Does nothing while the image was not loaded (a start that stopped before
// LoadRamImage, or a load that failed): the memory then holds nothing of the
// user's, and saving it would wipe the file that was never read.
void SaveRamImage();
// Whether LoadRamImage has set up the image (also when there was no file to read).
bool RamImageLoaded();
// Forgets the load: nothing is saved until the next LoadRamImage.
void ForgetRamImage();

}  // namespace kalvera
