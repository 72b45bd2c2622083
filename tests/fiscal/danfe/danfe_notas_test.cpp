// A table of notes, each signed and sent to the authority stand-in, printed to PDF in the layout the
// case asks for and read back with Poppler: the texts a reader finds, the pages, and the codes a
// scanner decodes from the page.

#include "support/ambiente_impressos.h"
#include "support/leitura_impressos.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "notas_exemplo.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

namespace {

using exemplo::D;

// The cases fill these fields by position, so a new field goes at the end with a default, or each
// case has to change.
struct CasoNota
{
    const char* nome;
    std::function<void(nfe::TNFe&)> ajuste;
    // Sends the note (or only signs it) and does what else the case needs; returns the note.
    std::function<NotaFiscal&(ImpressosTeste&, int numero, const std::function<void(nfe::TNFe&)>&)> emitir;
    // Called without a check, so it may not be empty; a case that keeps the component's own layout
    // gives a lambda that does nothing.
    std::function<void(TZEDiNFeDANFeRL&)> leiaute;
    // A text listed twice must be found (at least) twice: in the key box and in the band above the items.
    QStringList esperados;
    QStringList ausentes = {};
    int paginas = 1;
    // Texts the last page holds.
    QStringList ultimaPagina = {};
    // Codes besides the key's.
    std::function<QStringList(ImpressosTeste&, const NotaFiscal&)> outrosCodigos = {};
};

// Gives the cases access to the fixture's helpers.
class NotasImpressas : public ImpressosTeste
{
public:
    // The lambdas and Autorizar are not members of the fixture, so these public methods pass their
    // calls on to the inherited helpers. sincrono picks how the note is sent; the denied case asks
    // for false.
    NotaFiscal& autorizar(int numero, const std::function<void(nfe::TNFe&)>& ajuste, bool sincrono = true)
    {
        return NotaAutorizada(numero, ajuste, sincrono);
    }
    NotaFiscal& assinar(int numero, const std::function<void(nfe::TNFe&)>& ajuste)
    {
        return NotaAssinada(numero, ajuste);
    }
    AutoridadeNFe& autoridade() { return Autoridade(); }
};

NotaFiscal& Autorizar(ImpressosTeste& t, int numero, const std::function<void(nfe::TNFe&)>& ajuste)
{
    // The downcast holds because the table is run from a TEST_F of NotasImpressas, which passes
    // itself as t. A fixture derived only from ImpressosTeste could not use these cases.
    return static_cast<NotasImpressas&>(t).autorizar(numero, ajuste);
}

void Veiculo(nfe::TNFe& n)
{
    // Only the first item becomes a vehicle. pot is filled although the case wants no "POTÊNCIA DO
    // MOTOR" on paper, so its absence is the layout's doing and not an empty field's.
    nfe::TveicProd& v = n.Det[0].Prod.veicProd;
    v.tpOp = nfe::toVendaConcessionaria;
    v.chassi = "9BWZZZ377VT004251";
    v.cCor = "1";
    v.xCor = "PRATA";
    v.pot = "110";
    v.cilin = "1600";
    v.pesoL = "1000";
    v.pesoB = "1100";
    v.nSerie = "004251";
    v.tpComb = "16";
    v.nMotor = "CFZ123456";
    v.CMT = "1500";
    v.dist = "2500";
    v.anoMod = 2025;
    v.anoFab = 2024;
    v.tpPint = "S";
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = "N";
    v.condVeic = nfe::cvAcabado;
    v.cMod = "123456";
    v.cCorDENATRAN = "10";
    v.lota = 5;
    v.tpRest = 0;
}

void Combustivel(nfe::TNFe& n)
{
    // Besides the readings, encerrante gets nBico and nTanque alone, and the case expects "BICO:
    // 1" and "TANQUE: 2" with no "BOMBA:". The readings must keep their three decimals on the
    // page: 15000.125 becomes 15.000,125.
    nfe::TProd& p = n.Det[0].Prod;
    p.comb.cProdANP = 320102001;
    p.comb.descANP = "GASOLINA C COMUM";
    p.comb.UFCons = "SP";
    p.comb.CODIF = "123456789";
    p.comb.encerrante.nBico = 1;
    p.comb.encerrante.nTanque = 2;
    p.comb.encerrante.vEncIni = D("15000.125");
    p.comb.encerrante.vEncFin = D("15003.125");
}

// Words numbered from 1, enough to fill the box of page 1 and run onto page 2.
std::string TextoLongo()
{
    std::string t;
    // Adding 10000 keeps the numbers at five digits, so the words are equally long and none is the
    // beginning of another. Each takes 16 characters with its space: 280 of them and the end
    // marker make 4490, within the 5000 the NF-e allows for this field.
    for (int i = 1; i <= 280; ++i)
        t += "observacao" + std::to_string(10000 + i) + " ";
    return t + "FIMDOTEXTO";
}

// Each case is emitted, printed and read back in turn with the fixture's one component and
// authority. Emission may also script answers or send events; the checks then work from the PDF
// alone.
TEST_F(NotasImpressas, CadaNotaImpressaComSeusTextosPaginasECodigos)
{
    auto retrato = [](TZEDiNFeDANFeRL&) {};
    const std::vector<CasoNota> casos{
        {"homologação",
         {},
         Autorizar,
         retrato,
         {"DANFE",
          "DOCUMENTO AUXILIAR DA",
          "1 - SAÍDA",
          "Nº 000.000.401",
          "SÉRIE 001",
          "fl. 1/1",
          "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL",
          "PROTOCOLO DE AUTORIZAÇÃO DE USO",
          "DESTINATÁRIO / REMETENTE",
          "RECEBEMOS DE Drogaria Sao Joao & Filhos Ltda OS PRODUTOS",
          "VALOR TOTAL: R$ 88,68",
          "DADOS DA FATURA",
          "DUPLICATAS",
          "10/04/2025",
          "CÁLCULO DO IMPOSTO",
          "9 - SEM FRETE",
          "Luva de procedimento \"M\"",
          "CSOSN",
          "Documento emitido por ME ou EPP optante pelo Simples Nacional.",
          "Consulta de autenticidade no portal nacional da NF-e"},
         {"NF-E NÃO ENVIADA", "CANCELADA", "DENEGADA", "CONTINUAÇÃO"}},
        {"contingência FS-DA",
         [](nfe::TNFe& n) {
             // The emission type is one of the digits of the access key, so it has to be set
             // before the note is signed. comOffset(-180) is UTC-3 in minutes; the page must show
             // 09:00:00 as given, with no shift.
             n.Ide.tpEmis = teFSDA;
             n.Ide.dhCont = nfe::DataHora{2025, 3, 10, 9, 0, 0}.comOffset(-180);
             n.Ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
         },
         Autorizar,
         retrato,
         {"DANFE em Contingência - Impresso em decorrência de problemas técnicos", "DADOS DA NF-E",
          "Data / Hora da entrada em contingência: 10/03/2025 09:00:00 Motivo contingência: Falha de "
          "comunicacao",
          "PROTOCOLO DE AUTORIZAÇÃO DE USO: 1",
          "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS"},
         {"Consulta de autenticidade"},
         1,
         {},
         [](ImpressosTeste& t, const NotaFiscal& n) {
             // Contingency puts a second Code 128 on the page. Its expected digits come from the
             // component for the same note; the loop checks the key's own code as in the other
             // cases.
             return QStringList{"CODE-128:" + t.nfe.DadosContingenciaDANFE(n.NFe)};
         }},
        {"não enviada",
         {},
         [](ImpressosTeste& t, int numero, const std::function<void(nfe::TNFe&)>& a) -> NotaFiscal& {
             return static_cast<NotasImpressas&>(t).assinar(numero, a);
         },
         retrato,
         {"NF-E NÃO ENVIADA PARA SEFAZ", "NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL"},
         {"PROTOCOLO DE AUTORIZAÇÃO DE USO", "Consulta de autenticidade"}},
        {"cancelada",
         {},
         [](ImpressosTeste& t, int numero, const std::function<void(nfe::TNFe&)>& a) -> NotaFiscal& {
             NotaFiscal& n = Autorizar(t, numero, a);
             auto& ev = t.nfe.EventoNFe.Evento.New().InfEvento;
             ev.chNFe = n.ChaveNumerica().toStdString();
             ev.tpEvento = evCancelamento;
             ev.dhEvento = nfe::DataHora{2025, 3, 10, 11, 0, 0};
             ev.detEvento.xJust = "Venda desfeita a pedido do cliente";
             EXPECT_TRUE(t.nfe.EnviarEvento(1));
             // The note itself must carry the cancelled status before it is printed: the query
             // after the accepted event has to bring it to 101, and the setting goes on before the
             // query so that it applies to it.
             t.nfe.Configuracoes().Geral().AtualizarXMLCancelado = true;
             EXPECT_TRUE(t.nfe.Consultar());
             EXPECT_EQ(n.CodigoStatus(), 101);
             return n;
         },
         retrato,
         {"NF-e CANCELADA", "NF-e CANCELADA", "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
         {"DENEGADA"}},
        {"denegada",
         {},
         [](ImpressosTeste& t, int numero, const std::function<void(nfe::TNFe&)>& a) -> NotaFiscal& {
             auto& teste = static_cast<NotasImpressas&>(t);
             // The script is keyed by the note's number: in this row numero is 405, and the
             // authority answers 302 for note 405. It must be in place before the sending.
             teste.autoridade().Roteirizar(
                 {{"enviNFe", QJsonObject{{"rejeitar_nNF", QJsonObject{{QString::number(numero), 302}}}}}});
             NotaFiscal& n = teste.autorizar(numero, a, false);
             // Emptied once the note is denied, so the following cases get the authority's usual
             // answers.
             teste.autoridade().Roteirizar({});
             EXPECT_EQ(n.CodigoStatus(), 302);
             return n;
         },
         retrato,
         {"NF-e DENEGADA", "NF-e DENEGADA"},
         {"CANCELADA"}},
        {"informações adicionais na página 2",
         [](nfe::TNFe& n) { n.InfAdic.infCpl = TextoLongo(); },
         Autorizar,
         retrato,
         {"fl. 1/2", "observacao10001 observacao10002", "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES",
          "fl. 2/2"},
         {},
         2,
         {"CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES", "FIMDOTEXTO"}},
        {"veículo",
         Veiculo,
         Autorizar,
         retrato,
         {"CHASSI: 9BWZZZ377VT004251", "NOME DA COR: PRATA", "NÚMERO DO MOTOR: CFZ123456",
          "ANO DO MODELO: 2025", "ANO DE FABRICAÇÃO: 2024", "TIPO DE PINTURA: S"},
         {"POTÊNCIA DO MOTOR"}},
        {"medicamento",
         [](nfe::TNFe& n) {
             // The example's medicine note, keeping the number and environment this case gave.
             const nfe::TIde ide = n.Ide;
             exemplo::Medicamento(n);
             // Only these three go back; the other fields stay as Medicamento leaves them. nNF and
             // cNF are part of the access key, and tpAmb keeps the note in the authority's
             // environment.
             n.Ide.nNF = ide.nNF;
             n.Ide.cNF = ide.cNF;
             n.Ide.tpAmb = ide.tpAmb;
         },
         Autorizar,
         retrato,
         {"Registro ANVISA 1234567890123", "PMC: R$41,37", "LOTE: LT2025A", "QTD: 2,000", "VAL: 15/01/2027",
          "Venda sob prescricao medica"}},
        {"combustível",
         Combustivel,
         Autorizar,
         retrato,
         {"CÓD. PRODUTO ANP: 320102001", "AUTORIZAÇÃO/CODIF: 123456789", "UF DE CONSUMO: SP", "ENCERRANTE",
          "BICO: 1", "TANQUE: 2", "NO INÍCIO: 15.000,125", "NO FINAL: 15.003,125"},
         {"BOMBA:"}},
        {"paisagem",
         {},
         Autorizar,
         [](TZEDiNFeDANFeRL& d) { d.setTipoDANFE(tiPaisagem); },
         {"DANFE", "FL. 1/1", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "VALOR TOTAL DOS PRODUTOS", "BASE CALC",
          "Luva de procedimento \"M\"", "www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"},
         {"fl. 1/1"}},
        {"simplificado",
         {},
         Autorizar,
         [](TZEDiNFeDANFeRL& d) { d.setTipoDANFE(tiSimplificado); },
         {"DANFE Simplificado da NF-e", "CHAVE DE ACESSO", "Protocolo de Autorização", "EMISSÃO NORMAL",
          "Número: 000.000.411 - Série: 001", "HOMOLOGAÇÂO - SEM VALOR FISCAL", "Qtde Total de Itens",
          "Valor Total 88,68", "Valor aprox. dos tributos: 0,00(0,00%)(Fonte: IBPT)",
          "Informações Adicionais:"},
         {"VALOR TOTAL DA NOTA FISCAL:"}},
        {"simplificado como etiqueta",
         {},
         Autorizar,
         [](TZEDiNFeDANFeRL& d) {
             d.setTipoDANFE(tiSimplificado);
             d.Etiqueta = true;
         },
         {"DANFE Simplificado - Etiqueta", "VALOR TOTAL DA NOTA FISCAL: 88,68"},
         {"Qtde Total de Itens", "Luva", "FATURA"}},
        {"etiqueta",
         {},
         Autorizar,
         [](TZEDiNFeDANFeRL& d) { d.Etiqueta = true; },
         {"DANFE Etiqueta", "Chave de Acesso para Consulta", "Protocolo de Autorização", "Destinatário",
          "Dados Adicionais"},
         {"Luva", "Qtde Total de Itens"}},
    };
    // The cases are numbered in table order from 401, and two of them look for their number on the
    // page: the first for 000.000.401 and "simplificado", the eleventh, for 000.000.411. A row put
    // in before them shifts those numbers.
    int numero = 400;
    for (const CasoNota& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // EnviarEvento and Consultar are not told which note or event to take, so the lists may
        // hold only what belongs to the current case.
        nfe.NotasFiscais.Clear();
        nfe.EventoNFe.Evento.Clear();
        NotaFiscal& nota = caso.emitir(*this, ++numero, caso.ajuste);
        // A new component per case, so a layout or Etiqueta set by one does not reach the next.
        TZEDiNFeDANFeRL impresso;
        impresso.setZEDiNFe(&nfe);
        impresso.setPathPDF(Pasta("notas"));
        caso.leiaute(impresso);
        impresso.ImprimirDANFEPDF(&nota.NFe);
        const QString arquivo = impresso.ArquivoPDF();
        EXPECT_EQ(arquivo, Pasta("notas") + "/" + nota.ChaveNumerica() + "-nfe.pdf");
        EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
            << "a printout with the customer's data is its user's alone";
        EXPECT_EQ(PaginasDoPdf(arquivo), caso.paginas);
        const QString texto = TextoCorridoDoPdf(arquivo);
        for (const QString& e : caso.esperados)
            EXPECT_GE(texto.count(e), caso.esperados.count(e)) << e.toStdString() << "\n"
                                                               << texto.toStdString();
        // The search minds upper and lower case: the landscape wants "FL. 1/1" and forbids the
        // portrait's "fl. 1/1".
        for (const QString& a : caso.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString();
        if (caso.paginas > 1) {
            for (const QString& e : caso.ultimaPagina)
                EXPECT_TRUE(TextoCorridoDoPdf(arquivo, caso.paginas).contains(e)) << e.toStdString();
        }
        // The key's formatted digits and its bar code, which must give back the 44 digits.
        EXPECT_TRUE(texto.contains(FormatarChaveAcesso(nota.ChaveNumerica())));
        const QStringList codigos = CodigosDoPdf(arquivo);
        EXPECT_TRUE(codigos.contains("CODE-128:" + nota.ChaveNumerica())) << codigos.join(' ').toStdString();
        if (caso.outrosCodigos) {
            for (const QString& c : caso.outrosCodigos(*this, nota))
                EXPECT_TRUE(codigos.contains(c))
                    << c.toStdString() << " in " << codigos.join(' ').toStdString();
        }
    }
}

} // namespace

namespace {

// One authorised note printed with what each case changes in a copy of it: the instalment grids,
// the series and the status wording of the landscape and simplified layouts.
struct CasoLeiaute
{
    const char* nome;
    nfe::TpcnTipoImpressao tipo;
    // Changes a copy of the authorised note, after signing: the key and the protocol stay unless
    // the function edits them. Empty for a case that only sets up the component.
    std::function<void(nfe::TNFe&)> nota;
    std::function<void(TZEDiNFeDANFeRL&)> configurar;
    // One hit is enough here, even for a text listed twice; exact numbers go in contagens.
    QStringList esperados;
    QStringList ausentes = {};
    // Texts found exactly this many times.
    std::vector<std::pair<QString, int>> contagens = {};
};

void Duplicatas(nfe::TNFe& n, const char* prefixo, int quantas)
{
    // The example brings instalments of its own, which would come before the numbered ones and
    // take up places in the grid.
    n.Cobr.dup.Clear();
    for (int i = 1; i <= quantas; ++i) {
        auto& d = n.Cobr.dup.New();
        // The number is padded to two digits, so prefix "P" and i = 3 give P03, due on 03/05/2025.
        // The day is i itself: quantas may not go past 31.
        d.nDup = prefixo + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        d.dVenc = {2025, 5, i};
        d.vDup = D("1");
    }
}

void Status(nfe::TNFe& n, int cStat, const char* xMotivo)
{
    // Only the code and the reason change; the rest of the protocol stays as the authority gave
    // it, so a copy can look cancelled without any event being sent.
    n.procNFe.cStat = cStat;
    n.procNFe.xMotivo = xMotivo;
}

TEST_F(NotasImpressas, PaisagemESimplificadoComSuasGradesEStatus)
{
    NotaFiscal& nota = autorizar(470, {});
    const std::vector<CasoLeiaute> casos{
        {"paisagem com 16 duplicatas",
         tiPaisagem,
         [](nfe::TNFe& n) { Duplicatas(n, "P", 16); },
         {},
         {"DUPLICATA", "P01", "P15", "01/05/2025", "15/05/2025"},
         {"P16", "16/05/2025", "SÉRIE 001"}},
        {"paisagem: série sem zeros à esquerda", tiPaisagem, {}, {}, {"SÉRIE 1"}, {"SÉRIE 001"}},
        {"paisagem cancelada pelo status: só no quadro da chave",
         tiPaisagem,
         [](nfe::TNFe& n) { Status(n, 101, "Cancelamento de NF-e homologado"); },
         {},
         {},
         {},
         {{"NF-e CANCELADA", 1}}},
        {"paisagem marcada cancelada pelo componente: também na faixa de cada página",
         tiPaisagem,
         {},
         [](TZEDiNFeDANFeRL& d) { d.Cancelada = true; },
         {},
         {},
         {{"NF-e CANCELADA", 2}}},
        {"paisagem com desconto em percentual",
         tiPaisagem,
         {},
         [](TZEDiNFeDANFeRL& d) {
             // Both are asked for and the percentage must win: its column appears, "CST LÍQUIDO"
             // does not, and the check at the end of the loop expects ImprimeTotalLiquido switched
             // off.
             d.ImprimeTotalLiquido = true;
             d.ImprimeDescPorPercentual = true;
         },
         {"PERC.(%)", "TOTAL DESCONTO CÁLC. ICMS"},
         {"CST LÍQUIDO"}},
        {"paisagem com total líquido",
         tiPaisagem,
         [](nfe::TNFe& n) { n.Det[0].Prod.vDesc = D("1.70"); },
         [](TZEDiNFeDANFeRL& d) { d.ImprimeTotalLiquido = true; },
         {"UNITÁRIO DESCONTO", "CST LÍQUIDO CÁLC. ICMS", "12,90 1,70 37,00"}},
        // Without the discount column there is no net to show beside the discount: the item's
        // total stays under its own title.
        {"paisagem com total líquido e sem a coluna do desconto",
         tiPaisagem,
         [](nfe::TNFe& n) { n.Det[0].Prod.vDesc = D("1.70"); },
         [](TZEDiNFeDANFeRL& d) {
             d.ImprimeTotalLiquido = true;
             d.ImprimeDescAcrescItem = idaiNunca;
         },
         {"12,90 38,70"},
         {"12,90 1,70"}},
        // The portrait has neither: each item's total and discount stand as the note gives them,
        // under "VALOR TOTAL" and "DESCONTO", and the component's settings stay as they were.
        {"retrato com desconto em percentual e total líquido pedidos",
         tiRetrato,
         [](nfe::TNFe& n) { n.Det[0].Prod.vDesc = D("1.70"); },
         [](TZEDiNFeDANFeRL& d) {
             // The column order tells the layouts apart: the portrait gives unit price, total and
             // discount (12,90 38,70 1,70), where the landscape with the net total gives unit
             // price, discount and net (12,90 1,70 37,00), the net being 38,70 less 1,70.
             d.ImprimeTotalLiquido = true;
             d.ImprimeDescPorPercentual = true;
         },
         {"12,90 38,70 1,70"},
         {"PERC.(%)", "12,90 1,70 37,00"}},
        {"simplificado com 20 duplicatas",
         tiSimplificado,
         [](nfe::TNFe& n) { Duplicatas(n, "S", 20); },
         {},
         {"DUPLICATAS", "S01", "S15", "15/05/2025"},
         {"S16", "S20", "16/05/2025"}},
        {"simplificado de nota 4.00 sem número de fatura: sem o quadro da fatura",
         tiSimplificado,
         [](nfe::TNFe& n) { n.Cobr.fat.nFat.clear(); },
         {},
         {"DUPLICATAS", "Valor aprox. dos tributos"},
         {"FATURA", "PAGAMENTO"}},
        {"simplificado cancelado em produção",
         tiSimplificado,
         [](nfe::TNFe& n) {
             // The note was authorised in homologation and only the copy says production, so
             // nothing is sent there. The page must then drop the homologation warning and head
             // with the cancellation.
             n.Ide.tpAmb = taProducao;
             Status(n, 101, "Cancelamento de NF-e homologado");
         },
         {},
         {"NF-e CANCELADA", "Protocolo de Homologação de Cancelamento"},
         {"HOMOLOGAÇÂO - SEM VALOR FISCAL"}},
        {"simplificado com o motivo de um status 135",
         tiSimplificado,
         [](nfe::TNFe& n) { Status(n, 135, "Evento registrado e vinculado a NF-e"); },
         {},
         {"Evento registrado e vinculado a NF-e", "Protocolo de Autorização:"},
         {"NF-e CANCELADA", "Protocolo de Homologação de Cancelamento"}},
        {"simplificado em FS-DA na homologação",
         tiSimplificado,
         [](nfe::TNFe& n) {
             // Set after signing, so the key still has the digit of a normal emission: the
             // contingency wording must come from Ide. The copy stays in homologation, yet the
             // contingency heading takes the place of that warning.
             n.Ide.tpEmis = teFSDA;
             n.Ide.dhCont = nfe::DataHora{2025, 3, 10, 9, 0, 0}.comOffset(-180);
             n.Ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
         },
         {},
         {"DANFE em Contingencia - impresso em decorrencia de problemas tecnicos", "CONTINGENCIA FS-DA"},
         {"HOMOLOGAÇÂO - SEM VALOR FISCAL", "EMISSÃO NORMAL"}},
    };
    for (const CasoLeiaute& caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfe::TNFe copia = nota.NFe;
        if (caso.nota)
            caso.nota(copia);
        // A new component is needed each time, since printing the landscape with percentages
        // changes its settings.
        TZEDiNFeDANFeRL impresso;
        impresso.setZEDiNFe(&nfe);
        impresso.setPathPDF(Pasta("leiautes"));
        impresso.setTipoDANFE(caso.tipo);
        if (caso.configurar)
            caso.configurar(impresso);
        impresso.ImprimirDANFEPDF(&copia);
        // Read before the next case prints: the file is named after the key, the same for all the
        // cases, so each printout takes the place of the last.
        const QString texto = TextoCorridoDoPdf(impresso.ArquivoPDF());
        for (const QString& e : caso.esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : caso.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString() << "\n" << texto.toStdString();
        // The landscape sheet is short: a band more sends items to a second page, which repeats
        // the page's bands.
        const QString primeira = TextoCorridoDoPdf(impresso.ArquivoPDF(), 1);
        // Cancelled by status alone, the first page has the words once, in the key box; with
        // Cancelada set on the component the band adds a second.
        for (const auto& [t, vezes] : caso.contagens)
            EXPECT_EQ(primeira.count(t), vezes) << t.toStdString() << "\n" << primeira.toStdString();
        EXPECT_TRUE(CodigosDoPdf(impresso.ArquivoPDF()).contains("CODE-128:" + nota.ChaveNumerica()));
        // The landscape drops the net total when percentages are asked for and leaves that on the
        // component; the portrait must not touch it. Cases without percentages skip both checks.
        if (caso.tipo == tiPaisagem && impresso.ImprimeDescPorPercentual) {
            EXPECT_FALSE(impresso.ImprimeTotalLiquido)
                << "the percentage leaves the net total off for later printouts";
        } else if (impresso.ImprimeDescPorPercentual) {
            EXPECT_TRUE(impresso.ImprimeTotalLiquido) << "only the landscape changes the component";
        }
    }
}

} // namespace
