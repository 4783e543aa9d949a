/*
 * Checks the name, makes the desktop folder if need be and joins the two into a path. Both kinds
 * of slash are refused on every system, since they could lead to another folder.
 */
#include "platform/desktop/shortcut.h"

#include <QStandardPaths>

#include "platform/values/error.h"
#include "platform/values/files.h"

namespace qm::desktop {

QString pathOnDesktop(const QString& name, QStringView extension) {
    if (isBlank(name) || name.contains(u'/') || name.contains(u'\\'))
        throw ValueError(Text(u"「%1」不能作為捷徑的名稱", u"\"%1\" cannot name a shortcut").arg(name));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    makeFolder(desktop);
    return u"%1/%2.%3"_s.arg(desktop, name, extension);
}

}  // namespace qm::desktop
