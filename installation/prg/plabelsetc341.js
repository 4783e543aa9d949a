// 商品條碼 Wincode C342 40x30mm。Product label.
const { printRange } = include("label_job");
const { productLabel } = include("label_parts");

printRange({ width: 40, height: 30 }, product => productLabel(product, 40, 30));
