#pragma once
// "data.dta", open for the run when it exists.
namespace kalvera {

void OpenDataFile();
void CloseDataFile();
bool DataFileOpen();

}  // namespace kalvera
