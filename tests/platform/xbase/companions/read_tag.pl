# read_tag.pl INDEX TAG TYPE: prints the record numbers that the tag lists, as XBase::Index sees them.
use strict;
use XBase::Index;

my ($file, $tag, $type) = @ARGV;
my $index = XBase::Index->new($file, tag => $tag, type => $type) or die XBase::Index->errstr;
$index->prepare_select or die $index->errstr;
while (my ($key, $recno) = $index->fetch) { print "$recno\n" }
