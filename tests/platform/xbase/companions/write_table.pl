# write_table.pl TABLE MARK ENCODING TEXT...: makes TABLE with the one field NAME C(20), code-page byte MARK (hex) and
# a record for each TEXT, which Perl's Encode turns into ENCODING. XBase.pm itself writes the bytes as they come.
use strict;
use Encode;
use XBase;

my ($file, $mark, $encoding, @texts) = @ARGV;
my $table = XBase->create(name => $file, version => 0x30, codepage => hex $mark, field_names => ['NAME'],
                          field_types => ['C'], field_lengths => [20], field_decimals => [undef])
    or die XBase->errstr;
for my $i (0 .. $#texts) {
    $table->set_record($i, encode($encoding, decode('UTF-8', $texts[$i]), Encode::FB_CROAK)) or die $table->errstr;
}
$table->close;
