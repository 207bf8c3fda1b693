#!/usr/bin/perl
# A well-formed tactic on standard output, for the Windows release's tests:
# for every zone and mode slot s stands at x = 2s + 2, y = 3s (markers apart
# from each other); valid instruction codes.
use strict;
use warnings;
my @b = (0) x 1461;
sub word { my ($o, $w) = @_; $b[$o + $_] = ($w >> (8 * $_)) & 255 for 0 .. 3; }
for my $s (1 .. 11) {
  for my $z (1 .. 12) {
    word(217 + 96 * $s + 4 * ($z - 1), (2 * $s + 2) + 65536 * (3 * $s));
    word(265 + 96 * $s + 4 * ($z - 1), (2 * $s + 2) + 65536 * (3 * $s));
  }
  word(1365 + 8 * $s, 0x2 | 0x40 | 0x400 | 0x8000 | 0x20000 | 0x80000 | 0x100000
                      | 0x400000 | 0x2000000 | 0x8000000 | 0x10000000);
  word(1369 + 8 * $s, 0x1 | 0x8);
}
word(1369, 0x00025528);
binmode STDOUT;
print pack("C*", @b);
