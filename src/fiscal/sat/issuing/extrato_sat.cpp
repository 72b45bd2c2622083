/*
 * Prepares SAT receipts for printing and formats the texts they carry. Each print call stores the
 * document, then the receipt kind in TipoExtrato and, in the overloads taking a device, the output
 * stream; only then does it call Imprimir, which gets no arguments and relies on those fields. The
 * document and stream pointers are kept, not copied, so their objects must outlive the printing.
 * The free functions hold no state: they turn values into receipt text or fit it to a column
 * width.
 */
#include "fiscal/sat/issuing/extrato_sat.h"

#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/device/zedi_sat.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_canc.h"

TZEDiSATExtratoBase::TZEDiSATExtratoBase()
{
    FormularioContinuo = true;
}

void TZEDiSATExtratoBase::DefinirCFe(cfe::TCFe* documento)
{
    // Null selects the component's own CFe; with no component linked it throws here, before any
    // field has changed.
    if (!documento) {
        if (!ZEDiSAT())
            throw EZEDiSATErro(QStringLiteral("Componente ZEDiSAT não atribuído"));
        documento = &ZEDiSAT()->CFe;
    }
    CFe = documento;
    // A message set beforehand is kept; the default depends on the issuer's state, so CFe must be
    // assigned first.
    if (MsgAppQRCode.isEmpty())
        MsgAppQRCode = CFe->ide.cUF == 35
                           ? QStringLiteral("Consulte o QR Code pelo aplicativo  \"De olho na nota\", "
                                            "disponível na AppStore (Apple) e PlayStore (Android)")
                           : QStringLiteral("Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", "
                                            "disponível na AppStore (Apple) e PlayStore (Android)");
}

void TZEDiSATExtratoBase::DefinirCFeCanc(cfecanc::TCFeCanc* canc)
{
    if (!canc) {
        if (!ZEDiSAT())
            throw EZEDiSATErro(QStringLiteral("Componente ZEDiSAT não atribuído"));
        canc = &ZEDiSAT()->CFeCanc;
    }
    CFeCanc = canc;
}

void TZEDiSATExtratoBase::ImprimirExtrato(cfe::TCFe& cfe)
{
    DefinirCFe(&cfe);
    TipoExtrato = 0;
    Imprimir();
}

void TZEDiSATExtratoBase::ImprimirExtratoResumido(cfe::TCFe& cfe)
{
    DefinirCFe(&cfe);
    TipoExtrato = 1;
    Imprimir();
}

void TZEDiSATExtratoBase::ImprimirExtratoCancelamento(cfe::TCFe& cfe, cfecanc::TCFeCanc& canc)
{
    DefinirCFe(&cfe);
    DefinirCFeCanc(&canc);
    TipoExtrato = 2;
    Imprimir();
}

void TZEDiSATExtratoBase::ImprimirExtrato(QIODevice& saida, cfe::TCFe* cfe)
{
    DefinirCFe(cfe);
    TipoExtrato = 0;
    StreamSaida = &saida;
    Imprimir();
}

void TZEDiSATExtratoBase::ImprimirExtratoResumido(QIODevice& saida, cfe::TCFe* cfe)
{
    DefinirCFe(cfe);
    TipoExtrato = 1;
    StreamSaida = &saida;
    Imprimir();
}

void TZEDiSATExtratoBase::ImprimirExtratoCancelamento(QIODevice& saida, cfe::TCFe* cfe,
                                                      cfecanc::TCFeCanc* canc)
{
    DefinirCFe(cfe);
    DefinirCFeCanc(canc);
    TipoExtrato = 2;
    StreamSaida = &saida;
    Imprimir();
}

QString TZEDiSATExtratoBase::AjustarPathPDF(const QString& caminho) const
{
    QString pasta = caminho;
    if (!pasta.endsWith('/'))
        pasta += '/';
    return pasta + QStringLiteral("SAT");
}

// The order of the five fields is fixed, and an empty documento still keeps its place between two
// bars. A total of 12.5 is written "12.50", with a point whatever the locale.
QString CalcularConteudoQRCode(const QString& chave, const QString& documento, const QString& assinatura,
                               double total, const QDateTime& emissao)
{
    return chave + "|" + emissao.toString("yyyyMMddHHmmss") + "|" + QString::number(total, 'f', 2) + "|" +
           documento.trimmed() + "|" + assinatura;
}

QString DinheiroSat(double valor, const QString& mascara)
{
    return FormatarComMascara(TextoDoNumero(valor), mascara);
}

QString NumeroSerieSat(int numero)
{
    // Padding to nine digits guarantees the cuts below have enough characters: 123456 becomes
    // "000.123.456".
    const QString d = QString::number(numero).rightJustified(9, '0');
    return d.left(d.size() - 6) + "." + d.mid(d.size() - 6, 3) + "." + d.right(3);
}

QString DataHoraExtratoSat(const QDateTime& dataHora)
{
    return dataHora.toString("dd/MM/yyyy - HH:mm:ss");
}

QString PadSpaceSat(const QString& texto, int largura)
{
    const QStringList partes = texto.trimmed().split('|');
    if (partes.size() == 1)
        return partes[0].left(largura);
    int usado = 0;
    for (const QString& p : partes)
        usado += int(p.size());
    const int lacunas = int(partes.size()) - 1;
    // Blanks are shared evenly, the leftover going to the leftmost gaps: "A|B|C" in 10 columns has
    // 7 blanks, giving gaps of 4 and 3. Parts too long for the width get none and the joined line
    // is cut.
    const int brancos = std::max(0, largura - usado);
    QString linha;
    for (int i = 0; i < partes.size(); ++i) {
        linha += partes[i];
        if (i < lacunas)
            linha += QString(brancos / lacunas + (i < brancos % lacunas ? 1 : 0), ' ');
    }
    return linha.left(largura);
}

QStringList QuebrarLinhasSat(const QString& texto, int largura)
{
    QStringList linhas;
    for (const QString& paragrafo : texto.split('\n')) {
        QString atual;
        for (const QString& palavra : paragrafo.split(' ', Qt::SkipEmptyParts)) {
            QString p = palavra;
            // A word wider than the line is cut into full lines and its rest carries on: "ab
            // cdefgh" at width 4 gives "ab", "cdef", "gh". largura must be at least 1, or this
            // loop would never shorten the word.
            while (p.size() > largura) {
                if (!atual.isEmpty()) {
                    linhas << atual;
                    atual.clear();
                }
                linhas << p.left(largura);
                p = p.mid(largura);
            }
            if (atual.isEmpty())
                atual = p;
            else if (atual.size() + 1 + p.size() <= largura)
                atual += ' ' + p;
            else {
                linhas << atual;
                atual = p;
            }
        }
        // Runs even when no word was found, so blank paragraphs stay as empty lines.
        linhas << atual;
    }
    return linhas;
}
