#pragma once

#include "core/context.h"
#include "platform/desktop/fax_queue.h"

namespace qm {

/// How the last fax step went: 1, 2 or 3 for connecting, naming the document and sending; negative when it failed.
inline constexpr Variable<int> npassokmark{u"npassokmark"};
inline constexpr Variable<int> njobno{u"njobno"};  ///< the number of the job sent last

/// Sending a fax step by step, in the order of the functions below. Each step answers in the caller's variables;
/// `ofaxserver` and `ofaxdoc` hold an object while there is a connection or a document.
class FaxSteps {
public:
    explicit FaxSteps(Context& context) : context_(context) {}

    /// Connects to the computer that the first word names, or to this one.
    void MSFaxon(const std::optional<QString>& server = {});
    void MSFaxSetdoc(const std::optional<QString>& document);
    void MSFaxsend(const std::optional<QString>& recipient, const std::optional<QString>& number,
                   const std::optional<QString>& sender = {}, const std::optional<QString>& senderNumber = {});
    void MSFaxoff();

private:
    void step(int number, const std::function<void()>& work);
    void publish(QStringView variable, std::unique_ptr<QObject>& object, const QString& name);

    Context& context_;
    std::optional<desktop::FaxQueue> queue_;
    std::unique_ptr<QObject> server_;    ///< named after the computer
    std::unique_ptr<QObject> document_;  ///< named after the file
};

void addFaxProcedures(Context& context);

}  // namespace qm
