// SPDX-License-Identifier: MIT
#include "qt/main_icon.h"

#include "graphics/xpm_reader.h"
#include "qt/qimage_conversion.h"
#include "system/exceptions.h"
#include "system/resources.h"

#include <QPixmap>

QIcon MainIcon()
{
    const auto Data = FindResource(MainIconName);
    if (!Data) return {};
    // Read by the platform's own XPM reader: Qt's image readers would first load every image
    // format plugin, a cost at every start-up before the window shows.
    TBitmap Icon;
    try {
        Icon = ReadXpm(*Data);
    } catch (const Exception& Error) {
        throw Exception("The program's main icon cannot be read: " + Error.Message());
    }
    return QIcon(QPixmap::fromImage(QImageFromBitmap(Icon)));
}
