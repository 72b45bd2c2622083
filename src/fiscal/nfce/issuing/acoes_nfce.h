#pragma once

#include <QString>
#include <exception>
#include <optional>

class Connection;

// What the NFC-e form's list buttons share: the NFC-e row of a movement read as one record, the
// emission form switched for the company, a reply turned into indented XML text, and the
// folders of the program the notes are written to.

// One NFC-e row of `danfe`.
struct LinhaDanfeNFCe
{
    QString Recno, Empresa, Numero, NotaFiscal, Chave, Autorizacao, Xml, XmlCancelado, Cliente, Maquina,
        Ambiente, RegistroDpec, DataHoraDpec;
    // The 44 digits of the access key ("<key>-nfe" without its ending).
    QString ChaveNumerica() const { return Chave.left(44); }
};

// The movement's NFC-e row (company and movement number); none when it has no row. `tipo` is the
// row's kind: "NFC" for an NFC-e, "NFE" for the NF-e the same actions work on.
std::optional<LinhaDanfeNFCe> LerDanfeNFCe(const QString& empresa, const QString& numero,
                                           Connection* conexao = nullptr,
                                           const QString& tipo = QStringLiteral("NFC"));
std::optional<LinhaDanfeNFCe> LerDanfeNFCePorRecno(const QString& recno, Connection* conexao = nullptr,
                                                   const QString& tipo = QStringLiteral("NFC"));
// The row a list's button acts on: the one chosen (`recno`, when given) of the movement, else the
// movement's row. A movement may hold more than one row (a denied note before its authorised one):
// the note printed, mailed, consulted or sent is the one the user chose.
std::optional<LinhaDanfeNFCe> LerDanfeEscolhidaNFCe(const QString& empresa, const QString& numero,
                                                    const QString& recno, Connection* conexao = nullptr,
                                                    const QString& tipo = QStringLiteral("NFC"));

// A reply of SEFAZ as indented XML text (the answer page shows it so); a text that is not XML
// comes back as it is.
QString XmlIndentadoNFCe(const QString& texto);

// Switches the company's NFC-e emission form (0 normal, 8 offline; the emission type code is the
// number plus one): stored in its `configfiscal` row and set on the shared component.
void MudarFormaEmissaoNFCe(int forma);

// Whether the edition is one whose cash desk issues the NFC-e of every sale ("Pet", "Frente de
// Caixa", "Zefra", "Otica", "Oficina", "Dezoviv", "Tarvel"; case ignored).
bool EdicaoDoCaixaNFCe();

// The text of an error of the fiscal layer (its Portuguese message) or of any other.
QString TextoErroNFCe(const std::exception& e);

// Whether a failure of a call to SEFAZ is the secure channel's (the TLS handshake never
// completed): the Windows client's 12157 and "secure channel support" signatures and the TLS
// client's own (its text, or its handshake code 35 in the HTTP provider's failure text, which
// then carries only the socket's detail, such as "Connection reset by peer").
bool FalhaCanalSeguroNFe(const QString& erro);

// The file name of a note: the digits of its key and "-nfe.xml" (never text typed by anyone);
// empty for a key without digits.
QString NomeArquivoChaveNFCe(const QString& chave);

// Keeps a copy of a recorded note in nfe/backup under its key (private to the shop's user).
void GravarBackupNFCe(const QString& chave, const QString& xml);

// Writes a text as a file private to the shop's user; false when it cannot be written.
bool GravarArquivoPrivadoNFCe(const QString& caminho, const QString& texto);

// The moment, by the database server's clock in this machine's time, as the movement and `danfe`
// keep it ("yyyy-MM-dd hh:mm:ss"), quoted.
QString AgoraSqlNFCe();
