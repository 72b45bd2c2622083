#pragma once

#include "boleto/engine/boleto.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <ostream>

// Texts print as text in the tests' messages (a program that links the shared test support
// has this from there).
#ifndef ZEFRA_PRINTTO_QSTRING_DA_SUPORTE
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}
#endif

// A boleto component on a fixed clock with a beneficiary filled for the chosen bank.
std::unique_ptr<TZEDiBoleto> NovoBoleto(TZEDiTipoCobranca tipo, TZEDiLayoutRemessa layout = c400);
// A title due on the given date with the given amount (in cents) and nosso número.
TZEDiTitulo& NovoTitulo(TZEDiBoleto& boleto, const QDate& vencimento, qint64 centavos,
                        const QString& nossoNumero, const QString& documento = QStringLiteral("1001"));
// The remittance as the file holds it.
QByteArray Remessa(TZEDiBoleto& boleto, int numero = 1);
// Reads a return file of these lines (Windows-1252, CR LF) into the component.
void LerRetornoDasLinhas(TZEDiBoleto& boleto, const QStringList& linhas);
// The same reading, with the refusal's message when the engine refuses the file; nothing when
// it was read.
std::optional<QString> RecusaAoLerRetorno(TZEDiBoleto& boleto, const QStringList& linhas);
// A negative fine or interest has no sign to go into a numeric field: for each layout, a title
// made by `titulo` with a fine of -2,00% or an interest of R$ -0,10 a day is refused by the
// remittance, naming what is negative.
void ConferirMultaOuJurosNegativosRecusados(TZEDiTipoCobranca tipo,
                                            const std::function<TZEDiTitulo&(TZEDiBoleto&)>& titulo);
// The lines of a file's bytes, each checked to end in CR LF.
QStringList LinhasCrLf(const QByteArray& bytes);
// A CNAB 240 batch written call by call over the first three titles of the list: a batch of the third
// title abandoned first, then a header, the first title, the third refused midway (`estragar` spoils
// it with true and restores it with false) and the second; the batch and file trailers that follow,
// as two lines. The whole list through the component must give the same file before and after.
QStringList TrailersDeLoteChamadaAChamada(TZEDiBoleto& boleto,
                                          const std::function<void(TZEDiTitulo&, bool)>& estragar);
// The same for a CNAB 400 file written call by call: a file with the third title left without its
// trailer first, then a header, the first title, the third refused (`estragar` as above) and the
// second; the trailer that follows. The whole list through the component must give the same file
// before and after.
QString TrailerChamadaAChamada400(TZEDiBoleto& boleto, const std::function<void(TZEDiTitulo&, bool)>& estragar);
// Runs a program and returns what it printed; the test fails when it does not end well.
QString Executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {});
// Draws the data with zint in the symbology (BARCODE_C25INTER, BARCODE_QRCODE, ...) into a PNG
// file; the error text zint gives, empty when it drew.
QString DesenharCodigo(int simbologia, const QByteArray& dados, const QString& arquivo, int escala);
// What zbarimg reads in an image file.
QString LerComZbar(const QString& arquivo);
// A line of spaces of the given width with texts put at 1-based positions.
QString Linha(int largura, std::initializer_list<std::pair<int, QString>> campos);
// A field a record must carry: line of the file (from 0), first and last positions (1-based) and
// the text, as a layout table gives it.
struct CampoEsperado
{
    int linha;
    int inicio;
    int fim;
    QString valor;
};
// Checks every field of the table against the lines, naming line and positions on a mismatch.
void ConferirCampos(const QStringList& linhas, std::initializer_list<CampoEsperado> campos);

// What a bank needs of the beneficiary and the title to write its files: the agreement, the
// beneficiary's code and the wallet its rules accept.
struct PerfilBanco
{
    TZEDiTipoCobranca tipo;
    const char* convenio;
    const char* codigoCedente;
    const char* carteira;
    bool cnab400 = true;
    bool cnab240 = true;
};
// The banks with their files, one profile each (banks 001, 033, 104, 341, 237 and the banks of its
// layout, 422, the cooperative and regional banks and their variants).
const std::vector<PerfilBanco>& PerfisDosBancos();
// A boleto component set up for the profile, with titles already in its list.
std::unique_ptr<TZEDiBoleto> BoletoDoPerfil(const PerfilBanco& perfil, TZEDiLayoutRemessa layout,
                                            int titulos);
