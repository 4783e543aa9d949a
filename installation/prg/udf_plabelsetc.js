// 自訂印表機的變動條碼 40x30mm。Label for weighed goods.
const { printWeighed, weighedLabel } = include("label_weighed");

printWeighed({ width: 40, height: 30 }, "code128", product => weighedLabel(product, 40, 30));
