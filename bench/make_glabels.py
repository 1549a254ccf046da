#!/usr/bin/env python3
"""Writes the peer's document for the benchmark: the same Avery 5160 sheet, text of two fields,
Code 128 and QR Code of a third, merged from the CSV file given (first line holds the keys).
Barcode ids are the peer's: Code 128 comes from its gnu-barcode backend, QR Code (ISO 18004)
from its libqrencode backend. Every object carries its affine matrix (a0..a5): without it the peer
draws the objects at zero size."""
import sys
from xml.sax.saxutils import quoteattr

TEMPLATE = """<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="5160" size="US-Letter" description="Address Labels">
    <Meta category="label"/>
    <Meta category="rectangle-label"/>
    <Label-rectangle id="0" width="189pt" height="72pt" round="9pt" x_waste="0pt" y_waste="0pt">
      <Markup-margin size="9pt"/>
      <Layout nx="3" ny="10" x0="11.25pt" y0="36pt" dx="200.25pt" dy="72pt"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="5.67pt" y="4.25pt" w="113.4pt" h="19.8pt" justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="Liberation Sans" font_size="9" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="NOME"/> <Field name="CIDADE"/></Span>
    </Object-text>
    <Object-barcode a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="5.67pt" y="25.5pt" w="113.4pt" h="39.7pt" backend="gnu-barcode" style="Code128" text="False" checksum="True" color="0x000000ff" field="CODIGO"/>
    <Object-barcode a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" x="124.7pt" y="4.25pt" w="59.5pt" h="59.5pt" backend="libqrencode" style="IEC18004" text="False" checksum="True" color="0x000000ff" field="CODIGO"/>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src=%s/>
</Glabels-document>
"""

def main():
    csv, path = sys.argv[1], sys.argv[2]
    with open(path, "w", encoding="utf-8") as out:
        out.write(TEMPLATE % quoteattr(csv))

if __name__ == "__main__":
    main()
