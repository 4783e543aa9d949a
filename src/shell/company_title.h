#pragma once

#include "framework/screen_base.h"

namespace qm {

class getkey;

/// One of the company's details that head the caption and the listings, and the width of its box.
struct CompanyDetail {
    Variable<QString> setting;
    int width;
    Text caption;  ///< empty for the second line of the English address
};

extern const std::array<CompanyDetail, 9> companyDetails;

/// Each detail as its box holds it, blank-filled to its width but not trimmed, and then the settings file.
void saveCompanyDetails(Context& context, const std::array<QString, 9>& typed);

/// `settitle`, where the company's name, addresses and ways to reach it are set.
///
/// Its form set bears the screen base's name, under which installations keep its adjustment program.
class settitle : public stdforms {
    Q_OBJECT

public:
    explicit settitle(Context& context);

private:
    void save();

    std::array<getkey*, 9> fields_{};
};

}  // namespace qm
