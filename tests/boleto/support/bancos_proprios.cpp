/*
 * Holds a table of banks with expected printed texts and turns a row of it into a boleto
 * component, along with helpers that draw a bar code, check records and add invoices.
 * BoletoDoBancoProprio starts from NovoBoleto and lays the row over it, so the expected texts
 * depend on NovoBoleto's branch and account as much as on the row. ComNotas and BlocoNota must
 * stay in step, since one fills the invoices whose record text the other predicts.
 */
#include "support/bancos_proprios.h"

#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>
#include <zint.h>

namespace {

// The expected texts are tied to this date: the free field of Banco da Amazônia 001 contains
// 310325, so another due date means working that row out again.
const QDate kVencimento(2025, 3, 31);

} // namespace

// The static table is built on the first call and lives until the program ends, so references into
// it stay valid. Row order counts, because BancoProprioDoTipo stops at the first match: Daycoval
// gives wallet 112, HSBC gives CNR and Banco da Amazônia gives wallet 2. The BTG free field shows
// the tie to NovoBoleto: it is 0123, 01, 00000001234, 0012345 and 0 joined, with branch 123 and
// account 12345 filled up with zeros.
const std::vector<BancoProprio>& BancosProprios()
{
    // The printed nosso números and free fields are worked out by hand from each bank's layout.
    static const std::vector<BancoProprio> bancos = {
        {"CITIBANK", cobCitiBank, nullptr, nullptr, nullptr, nullptr, nullptr, "1", 123, kVencimento,
         "00000000123-6", "3001000123456000000001236", false, true},
        {"BTG Pactual", cobBTGPactual, nullptr, nullptr, nullptr, nullptr, nullptr, "1", 1234, kVencimento,
         "001/00000001234-7", "0123010000000123400123450", false, true},
        {"ABC Brasil", cobBancoABCBrasil, "0001", nullptr, nullptr, nullptr, nullptr, "110", 123, kVencimento,
         "00014/110/0000000123-6", "0001110000007700000001236", true, true},
        {"Daycoval 112", cobDaycoval, "0001", nullptr, "1234567", nullptr, nullptr, "112", 123, kVencimento,
         "112/0000000123-2", "0001112123456700000001232", true, false},
        {"Daycoval 116", cobDaycoval, "0001", nullptr, "1234567", nullptr, nullptr, "116", 123, kVencimento,
         "116/0000000123-4", "0001116123456700000001234", true, false},
        {"Alfa", cobBancoAlfa, nullptr, nullptr, nullptr, nullptr, nullptr, "11", 123, kVencimento,
         "0000000123-6", "0123110000000123601234560", true, false},
        {"C6", cobBancoC6, nullptr, nullptr, nullptr, nullptr, nullptr, "10", 123, kVencimento, "0000000123",
         "0000000001230000000123104", true, false, true},
        {"Pefisa", cobBancoPefisa, nullptr, nullptr, nullptr, nullptr, nullptr, "09", 127, kVencimento,
         "0090000000127 P", "0000000001230000000127094", true, false, true},
        {"RENDIMENTO", cobBancoRendimento, nullptr, nullptr, nullptr, nullptr, nullptr, "09", 128,
         kVencimento, "09/00000000128-P", "0123090000000012800123450", true, false},
        {"Bs2", cobBS2, nullptr, nullptr, nullptr, nullptr, nullptr, "1", 123, kVencimento, "00000001236",
         "0010000000123000000012368", true, false},
        {"INTER", cobBancoInter, nullptr, nullptr, nullptr, nullptr, nullptr, "112", 1, kVencimento,
         "01234/112/0000000000-1", "0123112000012300000000001", true, false},
        {"ORIGINAL", cobBancoOriginal, "0001", "5", "1234567", nullptr, nullptr, "109", 123, kVencimento,
         "00015/109/0000000123-8", "0001109123456700000001238", true, false},
        {"BCO INDUSTRIAL", cobBancoIndustrialBrasil, "0001", "5", nullptr, nullptr, nullptr, "121", 123,
         kVencimento, "00015/121/0000000123-3", "0001121000007700000001233", true, false},
        {"Votorantim", cobBancoVotorantim, nullptr, nullptr, nullptr, "2718", nullptr, "1", 123, kVencimento,
         "000000123", "0000002718500000000012300", true, false},
        {"FIBRA", cobBancoFibra, "0001", nullptr, nullptr, nullptr, nullptr, "D", 1, kVencimento,
         "110/0000000001-4", "0001110000007700000000014", true, false},
        {"Uniprime", cobUniprime, nullptr, nullptr, nullptr, nullptr, nullptr, "09", 2, kVencimento,
         "09/00000000002-P", "0123090000000000200123450", true, false},
        {"HSBC CNR", cobHSBC, nullptr, nullptr, nullptr, nullptr, "3097251", "CNR", 5821, QDate(2024, 3, 15),
         "0000000005821-146", "3097251000000000582107542", true, false},
        {"HSBC CSB", cobHSBC, nullptr, nullptr, nullptr, "24680", nullptr, "CSB", 37, kVencimento,
         "24680000375", "2468000037501231234506001", true, false},
        {"Banco da Amazônia 002", cobBancoDaAmazonia, nullptr, nullptr, nullptr, "1234", nullptr, "2",
         7000000000000001LL, kVencimento, "7000000000000001.6", "1234123470000000000000018", false, true},
        {"Banco da Amazônia 001", cobBancoDaAmazonia, nullptr, nullptr, nullptr, nullptr, nullptr, "1", 123,
         kVencimento, "00000000000000000123", "1234000012331032500000000", false, true},
    };
    return bancos;
}

const BancoProprio& BancoProprioDoTipo(TZEDiTipoCobranca tipo)
{
    // The loop goes by reference because the function returns the element itself; a copy made by
    // the loop would be gone on return.
    for (const BancoProprio& b : BancosProprios())
        if (b.tipo == tipo)
            return b;
    // A type without a row stops the test here instead of letting it run on another bank's data.
    throw std::logic_error("no row for the collection type");
}

std::unique_ptr<TZEDiBoleto> BoletoDoBancoProprio(const BancoProprio& banco, TZEDiLayoutRemessa layout,
                                                  int titulos)
{
    auto b = NovoBoleto(banco.tipo, layout);
    TZEDiCedente& c = b->Cedente;
    // Null and empty differ: null leaves what NovoBoleto set, such as branch 123, while an empty
    // string would replace it.
    if (banco.agencia)
        c.SetAgencia(QString::fromLatin1(banco.agencia));
    if (banco.agenciaDigito)
        c.AgenciaDigito = QString::fromLatin1(banco.agenciaDigito);
    if (banco.operacao)
        c.Operacao = QString::fromLatin1(banco.operacao);
    if (banco.convenio)
        c.Convenio = QString::fromLatin1(banco.convenio);
    if (banco.codigoCedente)
        c.CodigoCedente = QString::fromLatin1(banco.codigoCedente);
    for (int i = 0; i < titulos; ++i) {
        // The nosso número "1" is a filler, replaced below together with the wallet NovoTitulo
        // gives. For i = 1 the title is worth 2500,76 and carries document D102.
        TZEDiTitulo& t = NovoTitulo(*b, banco.vencimento, 250075 + i, QStringLiteral("1"),
                                    QStringLiteral("D%1").arg(101 + i));
        t.SetCarteira(QString::fromLatin1(banco.carteira));
        // Just the title at i = 0 keeps the row's own number, so it is the one to compare with
        // campoNossoNumero and campoLivre.
        t.SetNossoNumero(QString::number(banco.nossoNumero + i));
    }
    return b;
}

QString LidoDoDesenhoIntercalado(const QString& codigo, const QString& pasta)
{
    const QString png = QDir(pasta).filePath(codigo + QStringLiteral(".png"));
    zint_symbol* simbolo = ZBarcode_Create();
    simbolo->symbology = BARCODE_C25INTER;
    simbolo->scale = 2;
    simbolo->height = 40;
    simbolo->whitespace_width = 12;
    // outfile is a fixed array: qstrncpy cuts a longer path and still ends it with a zero, so a
    // very deep folder would change the name zint writes to.
    qstrncpy(simbolo->outfile, QFile::encodeName(png).constData(), sizeof(simbolo->outfile));
    const QByteArray dados = codigo.toLatin1();
    const int erro = ZBarcode_Encode_and_Print(
        simbolo, reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size()), 0);
    // Zint's warnings rank below ZINT_ERROR and pass. The text is read before the symbol that
    // holds it is deleted.
    EXPECT_LT(erro, ZINT_ERROR) << simbolo->errtxt;
    ZBarcode_Delete(simbolo);
    // Without --raw the answer would start with the code's type. A picture with no readable code
    // fails inside Executar, because zbarimg then exits with 4.
    return Executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png})
        .trimmed();
}

void ConferirPosicoes(const QString& registro, std::initializer_list<Posicao> posicoes)
{
    // Positions 3 to 5 become mid(2, 3). The text is compared without padding, so it must fill the
    // field, blanks and zeros included.
    for (const Posicao& p : posicoes)
        EXPECT_EQ(registro.mid(p.de - 1, p.ate - p.de + 1), p.texto) << "positions " << p.de << "-" << p.ate;
}

QString Brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString Zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

QString Trailer400()
{
    return Linha(400, {{1, QStringLiteral("9")}});
}

// A guarantor who is a person, with a CPF.
void ComAvalistaPessoa(TZEDiTitulo& t)
{
    TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
    a.Pessoa = pFisica;
    a.CNPJCPF = QStringLiteral("987.654.321-00");
    a.NomeAvalista = QStringLiteral("Maria Souza");
    a.Logradouro = QStringLiteral("Av. Brasil");
    a.Numero = QStringLiteral("200");
    a.Bairro = QStringLiteral("Jardim");
    a.Cidade = QStringLiteral("Santos");
    a.UF = QStringLiteral("SP");
    a.CEP = QStringLiteral("11010-100");
}

// Invoices NF1 ... NFn of 1,00 ... n,00 issued on the n-th of March, each key of its digit.
void ComNotas(TZEDiTitulo& t, int n)
{
    // The key's digit is the character '0' + i, which is a digit up to i = 9 and no further.
    // Entries are appended, so a second call on the same title repeats them.
    for (int i = 1; i <= n; ++i)
        t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('0' + i)),
                                   .EmissaoNFe = QDate(2025, 3, i),
                                   .NumNFe = QStringLiteral("NF%1").arg(i),
                                   .ValorNFe = Decimal(i)});
}

QString BlocoNota(int i)
{
    // The widths 15 + 13 + 8 + 44 make the 80 positions. For i = 2 they hold NF2 and twelve
    // blanks, 0000000000200, 02032025 and forty-four 2s.
    return QStringLiteral("NF%1").arg(i).leftJustified(15) + boleto::ZerosEsquerda(i * 100, 13) +
           QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("032025") +
           QString(44, QLatin1Char('0' + i));
}
