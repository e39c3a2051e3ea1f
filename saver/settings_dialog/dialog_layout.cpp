/*
 * Converts the twips layout to pixels, places the dialog and picks the mark size from the pixel
 * density.
 */
#include "dialog_layout.h"

#include <cmath>

int PixelsFromTwips(int twips, int twipsPerPixel) {
  // With a zero or negative density the twips come back unchanged, with no division.
  if (twipsPerPixel <= 0) return twips;
  return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}

PixelBox PixelsFromTwips(const TwipsBox& box, int twipsPerPixelX, int twipsPerPixelY) {
  return {PixelsFromTwips(box.Left, twipsPerPixelX), PixelsFromTwips(box.Top, twipsPerPixelY),
          PixelsFromTwips(box.Width, twipsPerPixelX), PixelsFromTwips(box.Height, twipsPerPixelY)};
}

TwipsPosition PlaceDialog(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 3};
}

int MarkPictureSize(int twipsPerPixel) {
  // For example, 15 twips per pixel gives 12 pixels, 12 gives 15 and 10 gives 18; a value between
  // sizes takes the smaller, so 13 gives 14 pixels and a 12 mark.
  const int designed = PixelsFromTwips(180, twipsPerPixel);
  if (designed >= 18) return 18;
  if (designed >= 15) return 15;
  return 12;
}
