#pragma once

#include "core/context.h"

namespace qm {

// The settings of `SendMailByGmail`. They have no built-in values, and the settings file keeps the password sealed.
inline constexpr Variable<QString> _xSmtphost{u"_xSmtphost"};
inline constexpr Variable<QString> _xSmtpuser{u"_xSmtpuser"};
inline constexpr Variable<QString> _xSmtppwd{u"_xSmtppwd"};

/// Sends a mail over SMTP with TLS on port 465, with a blind copy to the sender, and tells the user how it went.
/// A body that begins with "<html>" is HTML. `attachments` are paths parted by ';'; a missing file is left out.
/// Without an account it logs in as the settings say. False when the mail was not sent.
bool SendMailByGmail(Context& context, const QString& from, const QString& to, const QString& subject,
                     const QString& body, const QString& attachments, const std::optional<QString>& account = {},
                     const std::optional<QString>& password = {});

/// Opens a new mail in the user's mail program, filled with what is not blank. Throws Error when that fails.
void qmmail(Context& context, const QString& address, const QString& subject, const QString& text,
            const QString& attachment);

void addMailProcedures(Context& context);

}  // namespace qm
