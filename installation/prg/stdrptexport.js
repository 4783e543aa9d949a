// The template of the data export programs: a screen's export program `ex_NAME` begins as a copy of this one.
// It sees the caller's variables and the selected table. This one hands the table's rows, as they stand,
// to the spreadsheet program; change it to choose, order or name the columns.
excelopen(copycsv(), 1);
