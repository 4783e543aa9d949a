#include "shell/company_title.h"

#include "core/globals.h"
#include "core/settings_file.h"
#include "framework/panels.h"
#include "framework/text_fields.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

const Text updated = u"S更新完成";
const ButtonFace okCommand{u"Command1", u"check-lg", u"確定", Role::primary};
const ButtonFace cancelCommand{u"Command2", u"x-lg", u"放棄"};

}  // namespace

const std::array<CompanyDetail, 9> companyDetails{{
    {_xTitle, 60, u"公司名稱"},
    {_xAddress, 70, u"公司地址"},
    {_xEtitle, 70, u"英文名稱"},
    {_xEaddress1, 70, u"英文地址"},
    {_xEaddress2, 70, {}},
    {_xTel, 30, u"公司電話"},
    {_xFax, 30, u"傳真"},
    {_xMail, 70, u"電子信箱"},
    {_xIp, 70, u"公司網址 "},
}};

void saveCompanyDetails(Context& context, const std::array<QString, 9>& typed) {
    for (size_t i = 0; i < companyDetails.size(); ++i)
        context.set(companyDetails[i].setting, big5::padRight(typed[i], companyDetails[i].width));
    saveSettings(context);
}

settitle::settitle(Context& context) : stdforms(context, u"stdforms", u"公司抬頭設定", u"shop") {
    pcondflag = EditState::editing;
    auto* card = new Card(*this);
    auto* grid = new FieldGrid(card->body());
    for (size_t i = 0; i < fields_.size(); ++i) {
        const CompanyDetail& detail = companyDetails[i];
        fields_[i] = new getkey(*this, u"getkey%1"_s.arg(i + 1), detail.caption);
        fields_[i]->text1->setMaxBytes(detail.width);
        fields_[i]->setValue(big5::padRight(context.get(detail.setting), detail.width));
        grid->add(fields_[i]);
    }
    body().addWidget(card);
    setMinimumWidth(820);

    titleRow().addWidget(acceptButton(faces::ok, [this] { save(); }));
    PictureButton* cancel = closeButton(faces::cancel);
    titleRow().addWidget(cancel);
    pressOnEscape(cancel);
    buttonRow().addWidget(acceptButton(okCommand, [this] { save(); }));
    buttonRow().addWidget(closeButton(cancelCommand));
}

void settitle::save() {
    std::array<QString, 9> typed;
    for (size_t i = 0; i < fields_.size(); ++i) typed[i] = fields_[i]->value().text();
    saveCompanyDetails(context(), typed);
    msgbox(context(), updated);
    release();
}

}  // namespace qm
