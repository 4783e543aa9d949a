// 商品條碼 TSC 32x25mm。Product label.
const { printRange } = include("label_job");
const { productLabel } = include("label_parts");

printRange({ width: 32, height: 25 }, product => productLabel(product, 32, 25));
