// 變動條碼 TSC 40x30mm。Label for weighed goods.
const { printWeighed, weighedLabel } = include("label_weighed");

printWeighed({ width: 40, height: 30 }, "code93", product => weighedLabel(product, 40, 30));
