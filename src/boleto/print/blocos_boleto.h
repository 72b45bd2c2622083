#pragma once

#include "boleto/print/face_boleto.h"

#include <QStringList>

// The blocks most layouts share: the bank header, the compensation part (or the payer's receipt
// drawn on the same grid), the delivery receipt with the carrier's boxes, the PIX block.
namespace boleto::impressao {

// Page width of an A4 or A5 sheet in report pixels and the boleto face's place on it.
inline constexpr double EsquerdaFace = 30;
inline constexpr double LarguraFace = 734;

struct OpcoesFicha
{
    double esquerda = EsquerdaFace;
    double largura = LarguraFace;
    // The payer's receipt: "Recibo do Pagador" over the grid, the bank guidance and
    // "Autenticação Mecânica" at the foot instead of the typed line and the bar code.
    bool recibo = false;
    QString rotuloAgencia = QStringLiteral("Agência / Código Beneficiário");
    QString rotuloNumeroDocumento = QStringLiteral("Número do Documento");
    QString rotuloEspecieDoc = QStringLiteral("Espécie Doc.");
    QString rotuloEspecie = QStringLiteral("Espécie Moeda");
    QString rotuloInstrucoes = QStringLiteral("Instruções (Texto de responsabilidade do beneficiário.)");
    QStringList rotulosValores{
        QStringLiteral("( - ) Desconto"), QStringLiteral("( - ) Outras Deducoes / Abatimento"),
        QStringLiteral("( + ) Mora / Multa / Juros"), QStringLiteral("( + ) Outros Acrescimos"),
        QStringLiteral("( = ) Valor Cobrado")};
    QString rotuloPagador = QStringLiteral("Pagador:");
    QString rotuloDocumentoPagador = QStringLiteral("CPF / CNPJ");
    QString rotuloFinal = QStringLiteral("Beneficiário Final:");
    // The standard face's guarantor box: "Beneficiário" over "Final:", the guarantor's name beside
    // them and its address under the name.
    bool finalEmDuasLinhas = false;
    QString rodape = QStringLiteral("Autenticação Mecânica - Ficha de Compensação");
    Valor vencimento = De(&ValoresBoleto::vencimento);
    Valor enderecoBeneficiario = De(&ValoresBoleto::enderecoBeneficiario);
    Valor carteira = De(&ValoresBoleto::carteira);
    Valor aceite = De(&ValoresBoleto::aceite);
    Valor moeda = De(&ValoresBoleto::moeda);
    Valor valorDocumento = De(&ValoresBoleto::valorDocumento);
    Valor processamento = De(&ValoresBoleto::dataProcessamento);
    Valor instrucoes = Linhas(&ValoresBoleto::instrucoes);
    Valor pagador = De(&ValoresBoleto::pagador);
    Valor enderecoPagador = De(&ValoresBoleto::enderecoPagador);
    Valor beneficiarioFinal = [](const ValoresBoleto& v) {
        return v.enderecoBeneficiarioFinal.isEmpty()
                   ? v.beneficiarioFinal
                   : v.beneficiarioFinal + QStringLiteral("  ") + v.enderecoBeneficiarioFinal;
    };
    double alturaInstrucoes = 110;
    double alturaLinha = 26;
    double alturaPagador = 52;
    double larguraBarras = 432;
    double alturaBarras = 50;
    double margemBarras = 5;
    double pontosEndereco = 6.5;
    bool usoBanco = true; // the "Uso do Banco" box
    // The payer's receipt of the standard face: a vertical line beside the bank guidance, drawn
    // only for a bank that gives guidance lines.
    bool linhaOrientacoes = false;
    QString rotuloNossoNumero = QStringLiteral("Nosso Número");
    // The QR of the PIX text beside the instructions, when this holds for the title.
    std::function<bool(const ValoresBoleto&)> qr = [](const ValoresBoleto&) { return true; };
    double pontosValor = 8;
    // The typed line's type: a narrow part takes a smaller one, so that the line prints whole.
    double pontosLinhaDigitavel = 10.5;
};

// Logo, bank number and a text at the right (the typed line, or a caption); returns the y
// under it.
double CabecalhoBanco(Face& f, double y, double esquerda, double largura, const Valor& direita,
                      Estilo estilo = Negrito(10.5, Qt::AlignRight | Qt::AlignVCenter));
// The grid of the compensation part from y; returns the y under it.
double FichaCompensacao(Face& f, double y, const OpcoesFicha& o);

// The delivery receipt: bank header, the title's boxes and the carrier's boxes.
struct OpcoesEntrega
{
    QString titulo = QStringLiteral("Comprovante de Entrega");
    bool linhaDigitavel = false;
    bool logoEmpresa = false;
    QString rotuloAgencia = QStringLiteral("Agencia / Codigo Beneficiário");
    Valor beneficiario = De(&ValoresBoleto::beneficiario);
    Valor pagador = De(&ValoresBoleto::pagador);
    Valor vencimento = De(&ValoresBoleto::vencimentoZero);
    Valor valorDocumento = De(&ValoresBoleto::valorDocumentoSempre);
    Valor especie = Fixo(QStringLiteral("R$"));
    QString motivos = QStringLiteral("Motivo de nao entrega. (Para uso da empresa entregadora)");
    QString recebemos = QStringLiteral("Recebemos o Titulo ");
    QString caracteristicas = QStringLiteral("com as características acima");
    bool deducoes = false;    // the receipt's own discount and amount boxes
    bool orientacoes = false; // the bank guidance under the boxes
    // The second delivery receipt shows the document date where the first shows the payment place.
    bool dataDocumento = false;
    // The first delivery receipt has two places for a date and a signature beside the carrier's
    // boxes, the second one.
    bool duasAssinaturas = false;
    // The rows of the beneficiary and the payer, tall enough for what they hold (two lines where
    // the address goes under the name), and their type.
    double alturaPartes = 26;
    Estilo estiloBeneficiario{7};
    Estilo estiloPagador = Negrito(7);
    double alturaDeducoes = 22;
    double alturaMotivos = 50;
};
double ComprovanteEntrega(Face& f, double y, const OpcoesEntrega& o);

// The carrier's boxes "[   ] Mudou-se" ... in three columns.
void MotivosNaoEntrega(Face& f, const QRectF& r, const QString& titulo, const QString& marca);

// The PIX payment block.
void BlocoPix(Face& f, double y);

// The report's own label of the software house's text (SoftwareHouse); nothing when there is
// none. Turned, it reads upwards along the middle of r.
void SoftwareHouse(Face& f, const QRectF& r, bool girado = false);

} // namespace boleto::impressao
