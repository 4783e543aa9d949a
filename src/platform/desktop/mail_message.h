#pragma once

#include "platform/desktop/mail.h"

namespace qm::desktop {

struct Mailbox {
    QString name;
    QByteArray address;
};

/// Throws ValueError for anything that is not an address, such as a text with a line break.
std::vector<Mailbox> mailboxesIn(const QString& list);

/// The mail as it travels, in MIME. Whatever a user wrote is encoded, so that none of it can become a header.
QByteArray mimeMessage(const Mail& mail);

}  // namespace qm::desktop
