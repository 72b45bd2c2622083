#pragma once

// This machine's row of carrier data (`dadosnf` + the machine code): the NF-e form keeps the
// carrier, volumes and weights of the note there, updating its one row. A table left without its
// row gets one (no volumes), so nothing typed on the carrier page is written to no row.
void GarantirTransporteNFe();
