// 商品條碼 TSC 50x40mm。Product label.
const { printRange } = include("label_job");
const { productLabel } = include("label_parts");

printRange({ width: 50, height: 40 }, product => productLabel(product, 50, 40));
