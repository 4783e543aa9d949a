/*
 * Puts the given path under /usr/share/ without looking whether the file exists.
 */
#include "platform/desktop/operating_system.h"

#include "platform/values/text.h"

namespace qm::desktop {

QString systemDataFile(const QString& path) {
    return u"/usr/share/"_s + path;
}

}  // namespace qm::desktop
