"""read_table.py TABLE FIELD...: prints those fields of the live records, as dbfread sees them."""

import sys

from dbfread import DBF

sys.stdout.reconfigure(encoding="utf-8")
for record in DBF(sys.argv[1]):
    print("|".join(str(record[field] or "") for field in sys.argv[2:]))
