#include "platform/layouts/layout.h"

namespace qm {

Layout Layout::label(Size size) {
    return {.kind = Kind::label, .paper = size, .bands = {{BandKind::detail, {size.height}}}};
}

Layout Layout::report(Size paper) {
    return {.kind = Kind::report,
            .paper = paper,
            .margin = 12_mm,
            .bands = {{BandKind::pageHeader, {20_mm}}, {BandKind::detail, {6_mm}}, {BandKind::pageFooter, {8_mm}}}};
}

}  // namespace qm
