#include "schema/structuring.h"

// Provisional: the table catalogue is not in place yet, so a run creates nothing.
void EstruturarTabelas(const QString&, const QString&, const QString&, const QString&, int, const QString&) {}
void EstruturarTabelasLocais(const QString&) {}
void CriarConfiguracaoBalcao(Connection*) {}
void VerificarConfiguracaoMaquina() {}
void VerificarConfiguracaoBlob() {}
void VerificarTabelasLocais() {}
bool ExisteMetodoCria(const QString&) { return false; }
void ChamarMetodoCria(const QString&, Connection*) {}
