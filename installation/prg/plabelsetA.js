// TSC 自訂1, 40x30mm, 請依需要修改。Custom format 1, to be adapted: the first three user fields.
const { printRange } = include("label_job");
const { heading, lines, barcode } = include("label_parts");

// A box is [left, top, width, height] in mm.
printRange({ width: 40, height: 30 }, product => {
    heading(product.name, [1.5, 1, 37, 5]);
    lines(product.userFields.slice(0, 3), [1.5, 6.7, 37, 10.5], 8);
    barcode(product.barcode, [0, 18, 40, 11]);
});
