/*
 * Cuts, pads, centres and cleans the text of the notes, and works out the item amounts printed in
 * them. Nothing is kept between calls. The item amounts go from double to Dinheiro, through a
 * single RazaoMeioAcima and back to double, so each is rounded just once.
 */
#include "receipts/texto_nota.h"

#include "core/business/dinheiro.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "printing/raw_printer.h"

QString CentralizarNota(const QString& texto, int largura)
{
    const QString corte = texto.left(largura);
    const int espacos = corte.size() >= largura ? 0 : (largura - corte.size()) / 2;
    // The blanks are joined after the accents are removed, since TirarAcentos drops leading
    // blanks. A 10-character text in 48 columns gets 19.
    return QString(espacos, ' ') + TirarAcentos(corte);
}

QString CampoEsquerda(const QString& texto, int largura)
{
    // Without this return a width of 0 would give an empty field.
    if (largura <= 0)
        return texto;
    return texto.left(largura).leftJustified(largura, ' ');
}

QString CampoDireita(const QString& texto, int largura)
{
    return texto.rightJustified(largura, ' ');
}

QString ValorNota(double valor, int precisao)
{
    return TextoFixo(valor, 2, precisao);
}

double PrecoLiquidoNota(double precoVenda, double desconto, double quantidade)
{
    const Dinheiro qtde = Dinheiro::deDouble(quantidade);
    if (qtde.zero())
        return precoVenda;
    // (price × quantity − discount) ÷ quantity, worked out exactly and rounded once.
    const Dinheiro bruto = Dinheiro::deDouble(precoVenda) * qtde;
    // Price 10, quantity 3 and discount 1 give (30 − 1) ÷ 3, rounded to 9,67.
    return RazaoMeioAcima(bruto - Dinheiro::deDouble(desconto), Dinheiro::deInteiro(1), qtde, 2).paraDouble();
}

bool PrecoUnitarioNota(double total, double quantidade, double& preco)
{
    preco = 0;
    const Dinheiro qtde = Dinheiro::deDouble(quantidade);
    if (qtde.zero())
        return false;
    preco = RazaoMeioAcima(Dinheiro::deDouble(total), Dinheiro::deInteiro(1), qtde, 2).paraDouble();
    return true;
}

double BrutoItemNota(double precoVenda, double quantidade)
{
    return RazaoMeioAcima(Dinheiro::deDouble(precoVenda), Dinheiro::deDouble(quantidade),
                          Dinheiro::deInteiro(1), 2)
        .paraDouble();
}

QString SemControles(const QString& texto)
{
    QString limpo = texto;
    limpo.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7f && u < 0xa0);
    });
    return limpo;
}

QByteArray CampoImpressora(const QString& texto)
{
    // The accent remover drops leading blanks, which are the columns of the note here.
    int blancos = 0;
    while (blancos < texto.size() && texto.at(blancos) == ' ')
        ++blancos;
    return QByteArray(blancos, ' ') + TRAWPrinter::PrintableText(TirarAcentos(texto.mid(blancos)));
}

QString SemControlesLinhas(const QString& texto)
{
    // CR LF is replaced first, or each pair would become two breaks. The split comes before
    // SemControles, which would drop the line feeds as control codes.
    QStringList linhas = QString(texto).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    for (QString& l : linhas)
        l = SemControles(l);
    return linhas.join('\n');
}
