// TSC 自訂2, 50x40mm, 請依需要修改。Custom format 2, to be adapted: all user fields.
const { printRange } = include("label_job");
const { heading, lines, barcode } = include("label_parts");

// A box is [left, top, width, height] in mm.
printRange({ width: 50, height: 40 }, product => {
    heading(product.name, [1.5, 1, 47, 5.5], 11);
    lines(product.userFields, [1.5, 7.2, 47, 22.5], 8);
    barcode(product.barcode, [0, 30.3, 50, 8.8]);
});
