#include "boleto/legacy/comum.h"

#include "boleto/engine/texto_cnab.h"
#include "boleto/legacy/formatacao.h"

namespace boleto::legado::comum {

using namespace campo;

QString SiglaDaEspecie(TEspecieDocumento especie)
{
    switch (especie) {
    case edApoliceSeguro:
        return QStringLiteral("AP");
    case edCheque:
        return QStringLiteral("CH");
    case edDuplicataMercantil:
        return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao:
        return QStringLiteral("DMI");
    case edDuplicataRural:
        return QStringLiteral("DR");
    case edDuplicataServico:
        return QStringLiteral("DS");
    case edDuplicataServicoIndicacao:
        return QStringLiteral("DSI");
    case edFatura:
        return QStringLiteral("FAT");
    case edLetraCambio:
        return QStringLiteral("LC");
    case edMensalidadeEscolar:
        return QStringLiteral("ME");
    case edNotaCreditoComercial:
        return QStringLiteral("NCC");
    case edNotaCreditoExportacao:
        return QStringLiteral("NCE");
    case edNotaCreditoIndustrial:
        return QStringLiteral("NCI");
    case edNotaCreditoRural:
        return QStringLiteral("NCR");
    case edNotaDebito:
        return QStringLiteral("ND");
    case edNotaPromissoria:
        return QStringLiteral("NP");
    case edNotaPromissoriaRural:
        return QStringLiteral("NPR");
    case edNotaSeguro:
        return QStringLiteral("NS");
    case edParcelaConsorcio:
        return QStringLiteral("PC");
    case edRecibo:
        return QStringLiteral("RC");
    case edTriplicataMercantil:
        return QStringLiteral("TM");
    case edTriplicataServico:
        return QStringLiteral("TS");
    default:
        return {};
    }
}

QString EnderecoDoSacado(const TrlPessoa& sacado)
{
    const TrlEndereco& e = sacado.Endereco;
    return e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Complemento;
}

QString TextoDasInstrucoes(const TRLBTitulo& titulo)
{
    QString texto;
    for (const QString& linha : titulo.Instrucoes)
        texto += linha + QStringLiteral("\r\n");
    for (QChar& c : texto)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return texto;
}

QString Inscricao2(TTipoInscricao tipo)
{
    return CodigoInscricao(tipo, "01", "02", "03");
}

const std::vector<std::pair<TTipoOcorrencia, const char*>>& Comandos240()
{
    // Waiving interest and changing the payer's name or address share the bank's code 31.
    static const std::vector<std::pair<TTipoOcorrencia, const char*>> comandos = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaConcederDesconto, "07"},
        {toRemessaCancelarDesconto, "08"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, "31"},
        {toRemessaAlterarNomeEnderecoSacado, "31"},
    };
    return comandos;
}

QString Especie240(TEspecieDocumento especie, bool comApolice)
{
    switch (especie) {
    case edCheque:
        return QStringLiteral("01");
    case edDuplicataMercantil:
        return QStringLiteral("02");
    case edDuplicataMercantialIndicacao:
        return QStringLiteral("03");
    case edDuplicataServico:
        return QStringLiteral("04");
    case edDuplicataServicoIndicacao:
        return QStringLiteral("05");
    case edDuplicataRural:
        return QStringLiteral("06");
    case edLetraCambio:
        return QStringLiteral("07");
    case edNotaCreditoComercial:
        return QStringLiteral("08");
    case edNotaCreditoExportacao:
        return QStringLiteral("09");
    case edNotaCreditoIndustrial:
        return QStringLiteral("10");
    case edNotaCreditoRural:
        return QStringLiteral("11");
    case edNotaPromissoria:
        return QStringLiteral("12");
    case edNotaPromissoriaRural:
        return QStringLiteral("13");
    case edTriplicataMercantil:
        return QStringLiteral("14");
    case edTriplicataServico:
        return QStringLiteral("15");
    case edNotaSeguro:
        return QStringLiteral("16");
    case edRecibo:
        return QStringLiteral("17");
    case edFatura:
        return QStringLiteral("18");
    case edNotaDebito:
        return QStringLiteral("19");
    case edApoliceSeguro:
        return comApolice ? QStringLiteral("20") : QStringLiteral("99");
    case edMensalidadeEscolar:
        return QStringLiteral("21");
    case edParcelaConsorcio:
        return QStringLiteral("22");
    default:
        return QStringLiteral("99");
    }
}

QString Emissao240(TEmissaoBoleto emissao)
{
    switch (emissao) {
    case ebBancoEmite:
        return QStringLiteral("11");
    case ebClienteEmite:
        return QStringLiteral("22");
    case ebBancoReemite:
        return QStringLiteral("41");
    case ebBancoNaoReemite:
        return QStringLiteral("52");
    }
    return QStringLiteral("22");
}

QString Aceite(TAceiteDocumento aceite)
{
    return aceite == adSim ? QStringLiteral("A") : QStringLiteral("N");
}

namespace {

// A protest or write-off date counts only after a due date.
bool posterior(const QDate& data, const QDate& vencimento)
{
    return data.isValid() && vencimento.isValid() && data > vencimento;
}

qint64 diasDepois(const QDate& vencimento, const QDate& data)
{
    return vencimento.daysTo(data);
}

} // namespace

std::vector<CampoLegado> SegmentoPVencimentoAMoeda(const char* semJuros, bool especieComApolice)
{
    const QString semJ = QString::fromLatin1(semJuros);
    return {
        DataC(78, 85, "Vencimento", [](const ContextoLegado& c) { return c.t().DataVencimento; }),
        Valor(86, 100, "Valor do documento", [](const ContextoLegado& c) { return c.t().ValorDocumento; }),
        Zeros(101, 105),
        Brancos(106, 106),
        Num(107, 108, "Espécie",
            [especieComApolice](const ContextoLegado& c) {
                return Especie240(c.t().EspecieDocumento, especieComApolice);
            }),
        Txt(109, 109, "Aceite", [](const ContextoLegado& c) { return Aceite(c.t().AceiteDocumento); }),
        DataC(110, 117, "Data do documento", [](const ContextoLegado& c) { return c.t().DataDocumento; }),
        Txt(118, 118, "Código de juros",
            [semJ](const ContextoLegado& c) {
                return c.t().ValorMoraJuros.positivo() ? QStringLiteral("1") : semJ;
            }),
        DataC(119, 126, "Data de juros",
              [](const ContextoLegado& c) {
                  return c.t().ValorMoraJuros.positivo() ? c.t().DataMoraJuros : QDate();
              }),
        Valor(127, 141, "Juros de mora",
              [](const ContextoLegado& c) {
                  return c.t().ValorMoraJuros.positivo() ? c.t().ValorMoraJuros : Decimal();
              }),
        Txt(142, 142, "Código de desconto",
            [](const ContextoLegado& c) {
                return c.t().ValorDesconto.positivo() ? QStringLiteral("1") : QStringLiteral("0");
            }),
        DataC(143, 150, "Data do desconto",
              [](const ContextoLegado& c) {
                  return c.t().ValorDesconto.positivo() ? c.t().DataDesconto : QDate();
              }),
        Valor(151, 165, "Desconto",
              [](const ContextoLegado& c) {
                  return c.t().ValorDesconto.positivo() ? c.t().ValorDesconto : Decimal();
              }),
        Valor(166, 180, "IOF", [](const ContextoLegado& c) { return c.t().ValorIOF; }),
        Valor(181, 195, "Abatimento", [](const ContextoLegado& c) { return c.t().ValorAbatimento; }),
        Txt(196, 220, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
        Txt(221, 221, "Código de protesto",
            [](const ContextoLegado& c) {
                return posterior(c.t().DataProtesto, c.t().DataVencimento) ? QStringLiteral("1")
                                                                           : QStringLiteral("3");
            }),
        Num(222, 223, "Dias de protesto",
            [](const ContextoLegado& c) {
                const TRLBTitulo& t = c.t();
                return posterior(t.DataProtesto, t.DataVencimento)
                           ? QString::number(diasDepois(t.DataVencimento, t.DataProtesto))
                           : QStringLiteral("00");
            }),
        Txt(224, 224, "Código de baixa",
            [](const ContextoLegado& c) {
                return posterior(c.t().DataBaixa, c.t().DataVencimento) ? QStringLiteral("1")
                                                                        : QStringLiteral("2");
            }),
        Num(225, 227, "Dias para baixa",
            [](const ContextoLegado& c) {
                const TRLBTitulo& t = c.t();
                return posterior(t.DataBaixa, t.DataVencimento)
                           ? QString::number(diasDepois(t.DataVencimento, t.DataBaixa))
                           : QStringLiteral("000");
            }),
        Fixo(228, 229, "09"),
    };
}

std::vector<CampoLegado> SegmentoQSacado()
{
    return {
        Comando(16, 17),
        Txt(18, 18, "Tipo de inscrição do sacado",
            [](const ContextoLegado& c) { return CodigoInscricao(c.sacado().TipoInscricao, "1", "2", "9"); }),
        Num(19, 33, "CPF/CNPJ do sacado", [](const ContextoLegado& c) { return c.sacado().NumeroCPFCGC; }),
        Txt(34, 73, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
        Txt(74, 113, "Endereço do sacado",
            [](const ContextoLegado& c) { return EnderecoDoSacado(c.sacado()); }),
        Txt(114, 128, "Bairro do sacado", [](const ContextoLegado& c) { return c.sacado().Endereco.Bairro; }),
        ZerosDireita(129, 136, "CEP do sacado",
                     [](const ContextoLegado& c) { return c.sacado().Endereco.CEP; }),
        Txt(137, 151, "Cidade do sacado", [](const ContextoLegado& c) { return c.sacado().Endereco.Cidade; }),
        BrancosEsquerda(152, 153, "UF do sacado",
                        [](const ContextoLegado& c) { return c.sacado().Endereco.Estado; }),
        Fixo(154, 154, "0"),
        Zeros(155, 169),
        Brancos(170, 209),
    };
}

std::vector<CampoLegado> Juntar(std::initializer_list<std::vector<CampoLegado>> partes)
{
    std::vector<CampoLegado> r;
    for (const std::vector<CampoLegado>& parte : partes)
        r.insert(r.end(), parte.begin(), parte.end());
    return r;
}

std::vector<CampoLido> JuntarLidos(std::initializer_list<std::vector<CampoLido>> partes)
{
    std::vector<CampoLido> r;
    for (const std::vector<CampoLido>& parte : partes)
        r.insert(r.end(), parte.begin(), parte.end());
    return r;
}

std::vector<CampoLegado> CedenteDoDetalhe400()
{
    return {
        Fixo(1, 1, "1"),
        Num(2, 3, "Tipo de inscrição do cedente",
            [](const ContextoLegado& c) { return Inscricao2(c.cedente().TipoInscricao); }),
        Num(4, 17, "CPF/CNPJ do cedente", [](const ContextoLegado& c) { return c.cedente().NumeroCPFCGC; }),
    };
}

std::vector<CampoLegado> JurosAAbatimento400()
{
    return {
        Valor(161, 173, "Juros de mora", [](const ContextoLegado& c) { return c.t().ValorMoraJuros; }),
        DataC(174, 179, "Data do desconto", [](const ContextoLegado& c) { return c.t().DataDesconto; }),
        Valor(180, 192, "Desconto", [](const ContextoLegado& c) { return c.t().ValorDesconto; }),
        Valor(193, 205, "IOF", [](const ContextoLegado& c) { return c.t().ValorIOF; }),
        Valor(206, 218, "Abatimento", [](const ContextoLegado& c) { return c.t().ValorAbatimento; }),
    };
}

std::vector<CampoLegado> VencimentoADataDoDocumento400(QString (*especie)(TEspecieDocumento))
{
    return {
        DataC(121, 126, "Vencimento", [](const ContextoLegado& c) { return c.t().DataVencimento; }),
        Valor(127, 139, "Valor do documento", [](const ContextoLegado& c) { return c.t().ValorDocumento; }),
        Num(140, 142, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
        Zeros(143, 147),
        Num(148, 149, "Espécie",
            [especie](const ContextoLegado& c) { return especie(c.t().EspecieDocumento); }),
        Txt(150, 150, "Aceite", [](const ContextoLegado& c) { return Aceite(c.t().AceiteDocumento); }),
        DataC(151, 156, "Data do documento", [](const ContextoLegado& c) { return c.t().DataDocumento; }),
    };
}

std::vector<CampoLegado> InscricaoDoSacado400()
{
    return {
        Num(219, 220, "Tipo de inscrição do sacado",
            [](const ContextoLegado& c) { return Inscricao2(c.sacado().TipoInscricao); }),
        Num(221, 234, "CPF/CNPJ do sacado", [](const ContextoLegado& c) { return c.sacado().NumeroCPFCGC; }),
    };
}

std::vector<CampoLegado> CepCidadeUf400()
{
    return {
        ZerosDireita(327, 334, "CEP do sacado",
                     [](const ContextoLegado& c) { return c.sacado().Endereco.CEP; }),
        Txt(335, 349, "Cidade do sacado", [](const ContextoLegado& c) { return c.sacado().Endereco.Cidade; }),
        BrancosEsquerda(350, 351, "UF do sacado",
                        [](const ContextoLegado& c) { return c.sacado().Endereco.Estado; }),
    };
}

std::vector<CampoLegado> InicioSegmento240(const char* segmento, int deslocamento)
{
    return {
        Num(1, 3, "Banco", [](const ContextoLegado& c) { return c.banco.codigo; }),
        Fixo(4, 7, "0001"),
        Fixo(8, 8, "3"),
        Num(9, 13, "Registro do lote",
            [deslocamento](const ContextoLegado& c) { return QString::number(2 * c.indice + deslocamento); }),
        Fixo(14, 14, segmento),
        Brancos(15, 15),
    };
}

QString NomeDoBancoDaConta(const ContextoLegado& c)
{
    TRLBanco banco = c.conta().Banco;
    return banco.Nome();
}

RegistroLegado TrailerArquivo240()
{
    return {.nome = QStringLiteral("Trailer de arquivo"),
            .tamanho = 240,
            .campos = {
                Num(1, 3, "Banco", [](const ContextoLegado& c) { return c.banco.codigo; }),
                Fixo(4, 7, "9999"),
                Fixo(8, 8, "9"),
                Brancos(9, 17),
                Fixo(18, 23, "000001"),
                Num(24, 29, "Registros do arquivo",
                    [](const ContextoLegado& c) { return QString::number(c.linhas + 1); }),
                Brancos(30, 240),
            }};
}

RegistroLegado Trailer400Simples()
{
    return {.nome = QStringLiteral("Trailer"),
            .campos = {Fixo(1, 1, "9"), Brancos(2, 394), Sequencia(395, 400)}};
}

} // namespace boleto::legado::comum
