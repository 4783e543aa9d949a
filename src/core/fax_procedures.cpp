#include "core/fax_procedures.h"

#include <QtDebug>

#include "core/msgbox.h"
#include "platform/desktop/machine.h"

namespace qm {
namespace {

enum Step { connecting = 1, namingDocument, sending };

template <class... Parameters>
void addStep(Context& context, QStringView name, const std::shared_ptr<FaxSteps>& steps,
             void (FaxSteps::*step)(Parameters...)) {
    context.procedures().addTyped(name, [steps, step](Parameters... arguments) { (*steps.*step)(arguments...); });
}

}  // namespace

void FaxSteps::MSFaxon(const std::optional<QString>& server) {
    MSFaxoff();
    step(connecting, [&] {
        const QString named = trim(server.value_or(QString())).section(u' ', 0, 0);
        const QString computer = named.isEmpty() ? desktop::machineName() : named;
        queue_.emplace(computer);
        publish(u"ofaxserver", server_, computer);
    });
}

void FaxSteps::MSFaxSetdoc(const std::optional<QString>& document) {
    document_.reset();  // or a send after a failure here would fax the document before
    const QString name = trim(document.value_or(QString()));
    if (name.isEmpty()) msgbox(context_, u"W未設定傳真文件檔!");
    step(namingDocument, [&] {
        if (!queue_) throw Error({u"尚未連線到傳真伺服器", u"There is no connection to a fax server"});
        const auto path = name.isEmpty() ? std::nullopt : context_.paths().find(name);
        if (!path) throw FileError(name, {u"檔案不存在", u"the file does not exist"});
        publish(u"ofaxdoc", document_, *path);
    });
}

void FaxSteps::MSFaxsend(const std::optional<QString>& recipient, const std::optional<QString>& number,
                         const std::optional<QString>& sender, const std::optional<QString>& senderNumber) {
    if (!number) msgbox(context_, u"W未設定傳真號碼!");
    step(sending, [&] {
        if (!document_) throw Error({u"沒有傳真文件", u"There is no document to fax"});
        const QString none;
        context_.set(njobno, queue_->send({document_->objectName(), number.value_or(none), recipient.value_or(none),
                                           sender.value_or(none), senderNumber.value_or(none)}));
    });
}

void FaxSteps::MSFaxoff() {
    document_.reset();
    server_.reset();
    queue_.reset();
}

void FaxSteps::step(int number, const std::function<void()>& work) {
    try {
        work();
        context_.set(npassokmark, number);
    } catch (const Error& error) {
        qWarning("%s", error.what());
        context_.set(npassokmark, -number);
    }
}

void FaxSteps::publish(QStringView variable, std::unique_ptr<QObject>& object, const QString& name) {
    object = std::make_unique<QObject>();
    object->setObjectName(name);
    context_.variables().setIfDeclared(variable, object.get());
}

void addFaxProcedures(Context& context) {
    const auto steps = std::make_shared<FaxSteps>(context);
    addStep(context, u"MSFaxon", steps, &FaxSteps::MSFaxon);
    addStep(context, u"MSFaxSetdoc", steps, &FaxSteps::MSFaxSetdoc);
    addStep(context, u"MSFaxsend", steps, &FaxSteps::MSFaxsend);
    addStep(context, u"MSFaxoff", steps, &FaxSteps::MSFaxoff);
}

}  // namespace qm
