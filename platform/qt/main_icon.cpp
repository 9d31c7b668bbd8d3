#include "main_icon.h"

#include "exceptions.h"
#include "resources.h"

#include <QPixmap>

QIcon MainIcon()
{
    const auto Data = FindResource("MAINICON");
    if (!Data) return {};
    QPixmap Pixmap;
    if (!Pixmap.loadFromData(reinterpret_cast<const uchar*>(Data->data()), static_cast<uint>(Data->size()), "XPM"))
        throw Exception("The program's main icon is no XPM image");
    return QIcon(Pixmap);
}
