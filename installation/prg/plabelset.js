// 商品條碼 (條碼字型): 依 rpt 中的 lplabelg2 列印。Product label, through the layout lplabelg2.
const { printRange } = include("label_job");
const { barcodeValues } = include("label_parts");

printRange({ layout: "lplabelg2" }, product =>
    Object.assign({ lname: product.name, lspec: cuttext(product.field("spec"), 28), lprice: product.price }, barcodeValues(product)));
