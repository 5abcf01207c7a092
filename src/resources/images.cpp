// Images: icon 128 and the button images of tool bar 220 (16 x 15).
#include <QImage>

#include "resources/resources.h"

namespace res {

namespace {

// clang-format off
const char* const kIcon32[] = {
    "32 32 6 1",
    "  c None",
    ". c #1E2A36",
    "f c #3A5068",
    "b c #BFD3E2",
    "o c #E8742A",
    "w c #FFFFFF",
    "                                ",
    " .............................. ",
    " .ffffffffffffffffffffffffffff. ",
    " .ffffffffffffffffffffffffffff. ",
    " .ffbbbbbbbbbbbbbbbbbbbbbbbbff. ",
    " .ffbbbbbbbbbbbbbbbbbbwwwbbbff. ",
    " .ffbbbbbbbbbbbwwwwwwwwwwbbbff. ",
    " .ffbbbbwwwwwwwwwwoooooowbbbff. ",
    " .ffbbbbwwwooooooooooooowbbbff. ",
    " .ffbbbbwooooooooooooooowwbbff. ",
    " .ffbbbbwooooooooooooooowwbbff. ",
    " .ffbbbwwooooooooooooooowwbbff. ",
    " .ffbbbwwoooooooooooooooowbbff. ",
    " .ffbbbwooooooooooooooooowwbff. ",
    " .ffbbbwooooooooooooooooowwbff. ",
    " .ffbbwwooooooooooooooooowwbff. ",
    " .ffbbwwoooooooooooooooooowbff. ",
    " .ffbbwooooooooooooooooooowbff. ",
    " .ffbbwooooooooooooooooooowwff. ",
    " .ffbwwoooooooooooooooooowwwff. ",
    " .ffbwwwoooooooooooooooowwbbff. ",
    " .ffbbbwwwooooooooooooowwbbbff. ",
    " .ffbbbbbwwoooooooooowwwbbbbff. ",
    " .ffbbbbbbwwwooooooowwwbbbbbff. ",
    " .ffbbbbbbbbwwooooowwbbbbbbbff. ",
    " .ffbbbbbbbbbwwwoowwbbbbbbbbff. ",
    " .ffbbbbbbbbbbbwwwwbbbbbbbbbff. ",
    " .ffbbbbbbbbbbbbwwbbbbbbbbbbff. ",
    " .ffffffffffffffffffffffffffff. ",
    " .ffffffffffffffffffffffffffff. ",
    " .............................. ",
    "                                ",
};

// The image is in XPM form. The header "16 16 6 1" gives the width, height, number of colours and
// characters per pixel. It uses the same six-colour palette as kIcon32, and a space maps to None,
// which is transparent.
const char* const kIcon16[] = {
    "16 16 6 1",
    "  c None",
    ". c #1E2A36",
    "f c #3A5068",
    "b c #BFD3E2",
    "o c #E8742A",
    "w c #FFFFFF",
    "................",
    ".ffffffffffffff.",
    ".fbbbbbbbbwwwbb.",
    ".fbbwwwwwwwwwbb.",
    ".fbbwwoooooowbb.",
    ".fbwwooooooowbb.",
    ".fbwwooooooowwb.",
    ".fbwoooooooowwb.",
    ".fbwoooooooowwb.",
    ".fwwoooooooowwb.",
    ".fwwwoooooowwbb.",
    ".fbbwwwooowwbbb.",
    ".fbbbbwwowwbbbb.",
    ".fbbbbbwwwbbbbb.",
    ".fbbbbbbbbbbbbb.",
    "................",
};

// The header "16 15 4 1" matches the 16 by 15 button size of tool bar 220. The row count must
// equal the stated height, or Qt rejects the data and the pixmap comes out null.
const char* const kOpenImageButton[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "y c #F2C94C",
    "l c #FFF1B8",
    "                ",
    "                ",
    "   ....         ",
    "  .llll.        ",
    " .yyyyyy....... ",
    " .llllllllllll. ",
    " .lyyyyyyyyyyy. ",
    " .lyyyyyyyyyyy. ",
    " .lyyyyyyyyyyy. ",
    " .lyyyyyyyyyyy. ",
    " .lyyyyyyyyyyy. ",
    " .lyyyyyyyyyyy. ",
    " .............. ",
    "                ",
    "                ",
};

// This image has five colours, one character each, and 15 rows of 16 pixels.
const char* const kRepaintButton[] = {
    "16 15 5 1",
    "  c None",
    ". c #000000",
    "h c #8B5A2B",
    "m c #A0A0A0",
    "r c #E8742A",
    "           ..   ",
    "          .hh.  ",
    "         .hh.   ",
    "        .hh.    ",
    "       .hh.     ",
    "      .mm.      ",
    "     .mm.       ",
    "    .rrr.       ",
    "   .rrrr.       ",
    "  .rrrr.        ",
    "  .rrr.         ",
    " .rr..          ",
    " .r.   rrr      ",
    " ..  rrrrrrr    ",
    "                ",
};

// This image has six colours. As in the other buttons, the space is transparent.
const char* const kRepaintColorButton[] = {
    "16 15 6 1",
    "  c None",
    ". c #000000",
    "r c #E0301E",
    "g c #2EA043",
    "b c #2F6FDB",
    "y c #F2C94C",
    "                ",
    " .............. ",
    " .rrrrrr.gggggg.",
    " .rrrrrr.gggggg.",
    " .rrrrrr.gggggg.",
    " .rrrrrr.gggggg.",
    " .rrrrrr.gggggg.",
    " ...............",
    " .bbbbbb.yyyyyy.",
    " .bbbbbb.yyyyyy.",
    " .bbbbbb.yyyyyy.",
    " .bbbbbb.yyyyyy.",
    " .bbbbbb.yyyyyy.",
    " ...............",
    "                ",
};
// clang-format on

}  // namespace

// ToolBarImage builds a new pixmap from the XPM data on each call. The three known commands get
// their buttons. Any other id falls through to a default-constructed QPixmap, which is null, so a
// caller can test isNull to tell that no image exists.
QPixmap ToolBarImage(int commandId) {
  switch (commandId) {
    case ID_OPEN_IMAGE:
      return QPixmap(kOpenImageButton);
    case ID_REPAINT:
      return QPixmap(kRepaintButton);
    case ID_REPAINT_COLOR:
      return QPixmap(kRepaintColorButton);
    default:
      return QPixmap();
  }
}

// AppIcon adds both sizes to one QIcon. Qt then chooses the pixmap closest to the size it is asked
// for, the 32 by 32 one for large uses and the 16 by 16 one for small ones.
QIcon AppIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap(kIcon32));
  icon.addPixmap(QPixmap(kIcon16));
  return icon;
}

}  // namespace res
