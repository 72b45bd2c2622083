#pragma once

#include "fiscal/nfce/issuing/referencias_nfce.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TZEDiNFe;

struct ContextoNFCe;
struct ConfigFiscal;
class Dataset;

// The preparation of the shared NFC-e component for one sale: the NFC-e context (contexto_nfce.h)
// filled from the company, the recipient, the movement and the company's NFC-e settings, and the
// component set up with the model, folders, environment, emission form, certificate and CSC.

// What the checkout knows of the sale being issued: its customer and the consumer's CPF typed at
// the cash desk (empty when none was typed). `registroDoCaixa`: the consumer on this machine's
// checkout record is this sale's; off for a sale issued long after (the re-send, the rebuild of
// notes left in contingency), whose consumer the record no longer holds.
struct VendaCaixaNFCe
{
    QString cliente{};
    QString cpfDigitado{};
    bool registroDoCaixa = true;
};

// The issuer of the company's row (`descricao`): its names and address cleaned of characters the
// note refuses, the state registration as digits ("ISENTO" kept) and the accountant allowed to
// download the XML. Nothing changes when the company is missing.
void LerEmitenteNFCe(ContextoNFCe& ctx, const QString& empresa);

// The company's row (`empresa`: the issuer and the options the build reads), its fiscal settings
// and the recipient's row (`destinatario`, a customer's or supplier's trade name) carried by
// another reading, each by its first row: the columns to add after that reading's own and the
// joins after its main table, which join them as `emit`, `fisc` and `dest`. The settings of a missing
// company are those of `idEmpresaSemLinha`.
struct JuncaoPartesNFCe
{
    QString Colunas, Juncoes;
};
JuncaoPartesNFCe LeituraPartesNFCe(const QString& empresa, const QString& destinatario, bool fornecedor,
                                   int idEmpresaSemLinha);
// What such a reading gives, as `LerEmitenteNFCe` (false, nothing changed, without the company;
// `opcoes` receives the company's options by lower-case name), `LerConfigFiscal` and
// `DestinatarioNFCe` would.
// `comCidade`: the reading also holds the issuer's city code (ColunaCidadeEmitenteNFCe, after the
// parties' columns, with its join JuncaoCidadeEmitenteNFCe after theirs).
bool EmitenteDaLeituraNFCe(ContextoNFCe& ctx, Dataset& ds, QHash<QString, QString>* opcoes,
                           bool comCidade = false);
QString ColunaCidadeEmitenteNFCe();
QString JuncaoCidadeEmitenteNFCe();
ConfigFiscal ConfigFiscalDaLeituraNFCe(Dataset& ds, int idEmpresa);
bool DestinatarioDaLeituraNFCe(ContextoNFCe& ctx, Dataset& ds, bool fornecedor);

// The recipient of a customer's or supplier's trade name; false (nothing changed) when missing.
bool DestinatarioNFCe(ContextoNFCe& ctx, const QString& fantasia, bool fornecedor);

// In the editions listed, the consumer's CPF typed at the cash desk, or recorded by this machine's
// checkout, names the recipient and the movement of `tabela` keeps its digits.
void CpfConsumidorNFCe(ContextoNFCe& ctx, const QString& tabela, const QString& empresa,
                       const QString& numero, const VendaCaixaNFCe& venda, const QStringList& edicoes);

// The items' quantity (cut to whole units) and gross and net weights into this machine's
// `dadosnf` row; an item whose product is missing weighs its quantity gross and nothing net. The
// row is written only when a figure changed; when none did, the row as read is returned, for the
// build that follows at once.
// `itensLidos`: the items as the column below carried them in another reading (read again when it
// does not hold them whole).
// `linhaLida`: this machine's row as another reading brought it (JuntarTransporteNFCe), taken instead
// of reading it.
std::optional<TransporteNFCe> GravarPesosTransporteNFCe(const QString& tabela, const QString& empresa,
                                                        const QString& numero,
                                                        const QString* itensLidos = nullptr,
                                                        const TransporteNFCe* linhaLida = nullptr);
// An item as the transport weighs it: its row's id, its quantity, and its product's gross and net
// weights (the product missing: none).
struct ItemTransporteNFCe
{
    QString recno;
    double quantidade = 0, bruto = 0, liquido = 0;
    bool temProduto = false;
};
// The same with the items another reading brought (each by its first row).
std::optional<TransporteNFCe> GravarPesosTransporteNFCe(const QString& tabela, const QString& empresa,
                                                        const QString& numero,
                                                        const std::vector<ItemTransporteNFCe>* itensLidos,
                                                        const TransporteNFCe* linhaLida);
QString ColunaItensTransporteNFCe(const QString& tabela, const QString& empresa, const QString& numero);

// Reads the company's NFC-e settings into the context (CRT "3" and zeros without a row) and
// writes its logo as "LogoNFd" + company + ".bmp" in the program folder.
void LerConfigFiscalNFCe(const QString& empresa);

// Writes one of the six NFC-e columns of the company's settings and mirrors it in the context;
// any other column name is refused (it goes into the statement as a name).
bool GravarConfigFiscalNFCe(int idEmpresa, const QString& coluna, const QString& valor);

// Fills the context and prepares the shared component for the company and movement number. The
// movement's recipient document is read before the recipient is decided, so a consumer CPF
// recorded on the sale reaches the first preparation. The items' quantity and weights go into this
// machine's transport row unless `pesosTransporte` is off (the NF-e form computes them when it
// loads the movement, and its carrier page keeps what the user typed there since).
void PrepararComponenteNFCe(const QString& empresa, const QString& numero, const VendaCaixaNFCe& venda,
                            bool pesosTransporte = true);

// The software house's responsible technician of the state on a document component: its code when
// the state's code covers the document's model ("55", "65") and its start date has come, else none
// (no other company's code stays behind). `baixar`: the states' file is fetched when missing;
// without it a missing file gives none.
void AplicarResponsavelTecnico(TZEDiNFe& componente, const QString& uf, const QString& modelo, bool baixar);
