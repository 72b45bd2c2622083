#include "fiscal/nfe/issuing/montar_nfe.h"

#include "core/business/codigos_endereco.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/issuing/cobranca_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/itens_nfe.h"
#include "fiscal/nfe/issuing/totais_nfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/dataset.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace {

std::string Std(const QString& texto)
{
    return texto.toStdString();
}

bool PrefixoEm(const QString& numero, const QString& lista)
{
    return numero.size() >= 2 && lista.split(',').contains(numero.left(2));
}

// What the NF-e's identification differs in from the NFC-e's: the model and its DANFE, the
// purpose, the final consumer and presence the form chose, the destination by the states and the
// moment of issue typed on the form.
void IdentificacaoNFe(const EmissaoNFe& e, nfe::TNFe& nota)
{
    using namespace nfe;
    nota.Ide.mod = 55;
    nota.Ide.tpImp = tiRetrato;
    nota.Ide.finNFe = e.Finalidade == FinalidadeNFe::Complementar ? fnComplementar
                      : e.Finalidade == FinalidadeNFe::Devolucao  ? fnDevolucao
                                                                  : fnNormal;
    nota.Ide.indFinal = e.ConsumidorFinal ? cfConsumidorFinal : cfNao;
    const QString presenca = e.Presenca.trimmed();
    nota.Ide.indPres = presenca == "Presencial"        ? pcPresencial
                       : presenca == "Internet"        ? pcInternet
                       : presenca == "Teleatendimento" ? pcTeleatendimento
                       : presenca == "Outros"          ? pcOutros
                                                       : pcNao;
    const QString destino = DestinoOperacaoNFe(e);
    nota.Ide.idDest = destino == "3" ? doExterior : destino == "2" ? doInterestadual : doInterna;
    const QDateTime emissao = LerDataHora(e.DataEmissao);
    nota.Ide.dEmi = DataHoraDe(emissao.isValid() ? emissao : QDateTime::currentDateTime());
    const QDateTime saida = LerDataHora(e.Documento.DataSaida + " " + e.Documento.HoraSaida);
    nota.Ide.dSaiEnt = saida.isValid() ? DataHoraDe(saida) : DataHora{};
}

// The recipient as a taxpayer may be one: its state registration, SUFRAMA and foreign id.
void DestinatarioNFe(const EmissaoNFe& e, nfe::TNFe& nota)
{
    using namespace nfe;
    const ContextoNFCe& p = e.Documento.Partes;
    const QString ie = SomenteNumeros(p.IeDestinatario).trimmed();
    // "ISENTO", as registries often keep it, is exempt as "ISENTA" is: the layout takes neither
    // word as a recipient's registration, and a contributor without one is refused.
    const QString escrita = p.IeDestinatario.trimmed().toLower();
    const bool isenta = escrita == "isenta" || escrita == "isento";
    const bool exterior = p.UfDestinatario.trimmed().toUpper() == "EX";
    nota.Dest.ISUF = Std(e.Suframa);
    nota.Dest.IE.clear();
    // A party's alphanumeric CNPJ keeps its letters, here and in the carrier and the places.
    if (!CnpjSemMascara(p.CnpjDestinatario).trimmed().isEmpty()) {
        nota.Dest.CNPJCPF = Std(CnpjSemMascara(p.CnpjDestinatario).trimmed());
        if (!ie.isEmpty() && !isenta)
            nota.Dest.IE = Std(ie);
        if (exterior) {
            nota.Dest.indIEDest = inNaoContribuinte;
            const QString tabela = PrefixoEm(e.Documento.Numero, "FR,DF,CP,EI,CC")
                                       ? QStringLiteral("fornec")
                                       : QStringLiteral("cliente");
            nota.Dest.idEstrangeiro =
                Std(PrimeiroCampoSql("select identificaestrangeiro from " + tabela +
                                         " where fantasia=" + ColocarAspas(e.Documento.Cliente),
                                     &QvDbGlobal().Rede)
                        .trimmed());
        } else
            nota.Dest.indIEDest = isenta ? inIsento : ie.isEmpty() ? inNaoContribuinte : inContribuinte;
    } else {
        nota.Dest.CNPJCPF = Std(SomenteNumeros(p.CpfDestinatario).trimmed());
        if (isenta)
            nota.Dest.indIEDest = inIsento;
        else if (!ie.isEmpty()) {
            nota.Dest.IE = Std(ie);
            nota.Dest.indIEDest = inContribuinte;
        } else
            nota.Dest.indIEDest = inNaoContribuinte;
    }
}

// The issuer's state registration as tax substitute in the recipient's state (`iest` of that
// state's row in `estado`), on an interstate note only: in its own state the issuer has none, and
// a note abroad has no state of destination.
void SubstitutoTributarioNFe(const EmissaoNFe& e, nfe::TNFe& nota)
{
    const ContextoNFCe& p = e.Documento.Partes;
    const QString uf = p.UfDestinatario.trimmed().toUpper();
    nota.Emit.IEST.clear();
    if (uf.isEmpty() || uf == "EX" || uf == p.UfEmitente.trimmed().toUpper())
        return;
    nota.Emit.IEST =
        Std(SomenteNumeros(PrimeiroCampoSql("select iest from estado where codigo=" + ColocarAspas(uf) +
                                                " order by recno limit 1",
                                            &QvDbGlobal().Rede))
                .trimmed());
}

// The freight payer chosen on the form and the carrier of this machine's transport row.
void TransporteNFe(const EmissaoNFe& e, const TransporteNFCe& t, nfe::TNFe& nota)
{
    using namespace nfe;
    const QString modalidade = e.ModalidadeFrete.trimmed().left(1);
    nota.Transp.modFrete = modalidade == "0"   ? mfContaEmitente
                           : modalidade == "1" ? mfContaDestinatario
                           : modalidade == "2" ? mfContaTerceiros
                                               : mfSemFrete;
    if (t.Nome.trimmed().isEmpty())
        return;
    Dataset transportadora;
    AbrirSql(transportadora, &QvDbGlobal().Rede,
             "select * from transpor where Nome=" + ColocarAspas(t.Nome.trimmed()));
    if (transportadora.isEmpty())
        return;
    nota.Transp.transporta.xNome = Std(t.Nome.trimmed());
    nota.Transp.transporta.CNPJCPF = Std(CnpjSemMascara(TextoCampo(transportadora, "cnpj")).trimmed());
    nota.Transp.transporta.xEnder = Std(TextoCampo(transportadora, "endereco"));
    nota.Transp.transporta.xMun = Std(TextoCampo(transportadora, "municipio"));
    nota.Transp.transporta.UF = Std(TextoCampo(transportadora, "uf2"));
    nota.Transp.transporta.IE = Std(TextoCampo(transportadora, "inscricaoestadual"));
    nota.Transp.veicTransp.placa = Std(MaiusculasSql(TextoCampo(transportadora, "placa")));
    nota.Transp.veicTransp.UF = Std(TextoCampo(transportadora, "uf"));
    nota.Transp.veicTransp.RNTC = Std(TextoCampo(transportadora, "rntc"));
}

// The pickup and delivery places chosen for the movement (`enderecodanfe`, kind "1" and "2"): the
// registry row's name, documents, state registration and address, its city by the IBGE code and its
// country by the `pais` table (Brazil's 1058 when the table lacks it). The registry is the one the
// row names, and only `cliente` or `fornec` are read, each by its own id column. No CEP is sent.
void LocaisNFe(const DocumentoNFCe& doc, nfe::TNFe& nota)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset locais;
    AbrirSql(locais, rede,
             "select retiradaentrada,id_clifor,tabelacadastro from enderecodanfe where id_movimento=" +
                 ColocarAspas(QString::number(doc.Recno)) + " and tabelamov=" + ColocarAspas(doc.Tabela) +
                 " and retiradaentrada in ('1','2') order by recno");
    bool lido[2] = {false, false};
    for (locais.first(); !locais.eof(); locais.next()) {
        const int tipo = TextoCampo(locais, "retiradaentrada").trimmed().toInt();
        if ((tipo != 1 && tipo != 2) || lido[tipo - 1])
            continue;
        lido[tipo - 1] = true;
        const bool fornecedor =
            TextoCampo(locais, "tabelacadastro").trimmed().toLower() == QLatin1String("fornec");
        Dataset cadastro;
        AbrirSql(cadastro, rede,
                 QStringLiteral("select nome,cgc,cpf,inscricaoestadual,endereco,numero,bairro,cidade,pais,uf,"
                                "fonecomercial,referencia from ") +
                     (fornecedor ? QStringLiteral("fornec where id_fornecedor=")
                                 : QStringLiteral("cliente where id_cliente=")) +
                     ColocarAspas(TextoCampo(locais, "id_clifor").trimmed()));
        if (cadastro.isEmpty())
            continue;
        const auto campo = [&cadastro](const char* nome) {
            return TextoCampo(cadastro, QString::fromLatin1(nome));
        };
        nfe::TLocal& local = tipo == 1 ? static_cast<nfe::TLocal&>(nota.Retirada) : nota.Entrega;
        local.xNome = Std(campo("nome"));
        const QString cnpj = CnpjSemMascara(campo("cgc")).trimmed();
        local.CNPJCPF = Std(cnpj.isEmpty() ? SomenteNumeros(campo("cpf")).trimmed() : cnpj);
        local.IE = Std(SomenteNumeros(campo("inscricaoestadual")).trimmed());
        local.xLgr = Std(campo("endereco"));
        local.nro = Std(campo("numero"));
        local.xCpl = Std(campo("referencia"));
        local.xBairro = Std(campo("bairro"));
        QString cidade;
        CodigoIbgeCidade(campo("uf"), campo("cidade"), cidade);
        local.cMun = cidade.toInt();
        local.xMun = Std(campo("cidade"));
        local.UF = Std(campo("uf"));
        const QString pais =
            campo("pais").trimmed().isEmpty()
                ? QString()
                : PrimeiroCampoSql("select codigo from pais where pais=" + ColocarAspas(campo("pais")), rede)
                      .trimmed();
        local.cPais = pais.isEmpty() ? 1058 : pais.toInt();
        local.xPais = Std(campo("pais"));
        local.fone = Std(campo("fonecomercial"));
    }
}

// The header's retained taxes of services, and the interstate shares of a final consumer's note
// to another state, each when above zero.
void RetencoesEPartilhaNFe(const EmissaoNFe& e, const CabecalhoNFe& cab, nfe::TNFe& nota)
{
    const auto atribuir = [](double valor, nfe::Decimal& campo) {
        if (valor > 0)
            campo = nfe::Decimal(QString::number(valor, 'f', 2).toStdString());
    };
    nfe::TretTrib& ret = nota.Total.retTrib;
    atribuir(cab.ServPis, ret.vRetPIS);
    atribuir(cab.ServCofins, ret.vRetCOFINS);
    atribuir(cab.ServCsll, ret.vRetCSLL);
    atribuir(cab.ServIr, ret.vIRRF);
    atribuir(cab.ServBaseInss, ret.vBCRetPrev);
    atribuir(cab.ServInss, ret.vRetPrev);
    const ContextoNFCe& p = e.Documento.Partes;
    if (p.UfDestinatario.trimmed().toUpper() != p.UfEmitente.trimmed().toUpper() &&
        nota.Ide.indFinal == nfe::cfConsumidorFinal) {
        nfe::TICMSTot& t = nota.Total.ICMSTot;
        atribuir(cab.FcpUfDest, t.vFCPUFDest);
        atribuir(cab.IcmsUfDest, t.vICMSUFDest);
        atribuir(cab.IcmsUfRemet, t.vICMSUFRemet);
    }
}

// The Simples Nacional goods' ST is the one the document's tax computation left on their rows: their
// base when the document's ST base is above 0, their ST when the document's ST is; the rates of the
// row above 0 go with it. A row's figures above 0 still win (typed by hand, the computation keeps
// them), a CSOSN 202 item takes its row's four figures, and the retained ST follows. The rows are
// read again only when the computation rewrote some. A negative ST (the retained ICMS above the
// ST) is none: the layout takes no negative value. The shop's own formulas keep their ST, and a
// company that leaves the own ICMS out leaves its rate out too.
void StSimplesNFe(const DocumentoNFCe& doc, const ItensVistosNFe& vistos, const TotaisImpostos& impostos,
                  const SomasItensNFCe& somas, nfe::TNFe& nota)
{
    if (vistos.Simples.empty())
        return;
    const bool formula = OpcaoEmpresaNFCe(somas, "usarformulapersonalizadaicm", doc.Empresa);
    const bool semDestaque = OpcaoEmpresaNFCe(somas, "nfedestacaricmsnormal", doc.Empresa);
    struct Figuras
    {
        double bc = 0, icms = 0, bcSt = 0, st = 0;
    };
    QHash<QString, Figuras> atuais;
    if (impostos.ItensGravados) {
        QStringList recnos;
        for (const auto& [n, v] : vistos.Simples) {
            bool numero = false;
            v.Recno.toLongLong(&numero);
            if (numero)
                recnos << v.Recno;
        }
        if (!recnos.isEmpty()) {
            const QString tabela = doc.Tabela + "det";
            Dataset ds;
            if (AbrirSql(ds, &QvDbGlobal().Rede,
                         "select recno,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST from " + tabela +
                             " where recno in (" + recnos.join(',') + ")"))
                for (ds.first(); !ds.eof(); ds.next())
                    atuais.insert(
                        ds.fieldByName("recno").asString().trimmed(),
                        {ds.fieldByName("ValorBCIcms").asFloat(), ds.fieldByName("ValorIcms").asFloat(),
                         ds.fieldByName("ValorBCIcmsST").asFloat(), ds.fieldByName("ValorIcmsST").asFloat()});
        }
    }
    const auto decimal = [](double valor) { return DecimalQuatroCasasNFCe(valor); };
    const auto positivo = [&decimal](double valor) { return valor > 0 ? decimal(valor) : nfe::Decimal(); };
    for (const auto& [n, v] : vistos.Simples) {
        if (n < 1 || std::size_t(n) > nota.Det.Count() || nota.Det[std::size_t(n) - 1].Prod.nItem != n)
            continue;
        nfe::TICMS& c = nota.Det[std::size_t(n) - 1].Imposto.ICMS;
        const auto achadas = atuais.constFind(v.Recno);
        const Figuras f = achadas != atuais.cend()
                              ? *achadas
                              : Figuras{v.BaseIcms, v.ValorIcms, v.BaseIcmsSt, v.ValorIcmsSt};
        if (!formula) {
            if (v.IcmsSt > 0)
                c.pICMSST = decimal(v.IcmsSt);
            if (v.ReducaoSt > 0)
                c.pRedBCST = decimal(v.ReducaoSt);
            if (v.Icms > 0 && !semDestaque)
                c.pICMS = decimal(v.Icms);
            if (v.Mva > 0)
                c.pMVAST = MargemStDaNotaNFCe(v.Mva);
            c.vBCST = impostos.TotalBaseIcmsSt > 0 ? positivo(f.bcSt) : nfe::Decimal();
            c.vICMSST = impostos.TotalIcmsSt > 0 ? positivo(f.st) : nfe::Decimal();
        }
        if (f.bcSt > 0)
            c.vBCST = decimal(f.bcSt);
        if (f.st > 0)
            c.vICMSST = decimal(f.st);
        if (v.Csosn.contains("202")) {
            c.vBC = positivo(f.bc);
            c.vICMS = positivo(f.icms);
            c.vBCST = positivo(f.bcSt);
            c.vICMSST = positivo(f.st);
        }
        c.vBCSTRet = c.vBCST;
        c.vICMSSTRet =
            decimal(Arredondar2(std::abs(ValorQuatroCasasNFCe(c.vICMSST) - ValorQuatroCasasNFCe(c.vICMS))));
    }
}

// The closing after the items: the document's tax computation, the additional information, the
// totals (the approximate taxes only on the notes that carry them), the volume, the receivables'
// invoice, instalments and payments, and the responsible technician.
bool FecharNFe(const EmissaoNFe& e, const LeiturasNFe& lidas, const ItensVistosNFe& vistos,
               std::vector<ItemImposto> itensImposto, const SomasItensNFCe& somas,
               const TransporteNFCe& transporte, nfe::TNFe& nota, bool previa)
{
    const DocumentoNFCe& doc = e.Documento;
    // Over the items the build read and the row the first reading brought, when it did.
    const QString acrescimo = TextoGeral(TextoParaValor(doc.AcrescimoTotal));
    const QString importacao = TextoGeral(TextoParaValor(doc.Importacao));
    const TotaisImpostos impostos =
        lidas.Impostos
            ? CalcularImpostosNotaFiscal(doc.Tabela + "det", doc.Partes.ChaveDestinatario, *lidas.Impostos,
                                         std::move(itensImposto), acrescimo, importacao)
            : CalcularImpostosNotaFiscal(doc.Tabela + "det", doc.Partes.ChaveDestinatario, doc.Empresa,
                                         doc.Numero, acrescimo, importacao, {});
    StSimplesNFe(doc, vistos, impostos, somas, nota);
    nota.InfAdic.infCpl =
        InformacoesAdicionaisNFCe(doc, somas, impostos.TotalIcms, e.Fechamento.Observacao).toStdString();
    SomasItensNFCe totais = somas;
    const bool tributos = lidas.Tributos;
    if (!tributos)
        totais.IbptFederalImportado = totais.IbptFederalNacional = totais.IbptEstadual = 0;
    // The header for both totals: as the first reading found it, unless the computation wrote its
    // sums there since or an item of ISS asks the income tax's base; else read now.
    const CabecalhoNFe cabecalho = lidas.Cabecalho && !impostos.CabecalhoGravado && !vistos.ComIss
                                       ? *lidas.Cabecalho
                                       : LerCabecalhoNFe(e, vistos.ComIss);
    TotaisNFCe(doc, totais, impostos, cabecalho.Totais, nota);
    OpcoesTotaisNFe opcoes = LerOpcoesTotaisNFe(somas, doc.Empresa);
    opcoes.AtividadesIpi = lidas.AtividadesIpi;
    TotaisNFe(e, totais, impostos, cabecalho, opcoes, nota);
    RetencoesEPartilhaNFe(e, cabecalho, nota);
    if (tributos && !previa && nota.Total.ICMSTot.vTotTrib.positivo() && nota.Det.Count() > 0) {
        bool semTributo = false;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i)
            semTributo = semTributo || !nota.Det[i].Imposto.vTotTrib.positivo();
        if (semTributo)
            GravarLog("NFE", "Gerando nota com item sem NCM válido pelo usuário " + NomeUsuario + " para " +
                                 doc.Numero + " Número da nota fiscal " + doc.NumeroNF);
    }
    if (!VolumesNFe(nota, transporte)) {
        if (e.SemQuantidadeVolumes)
            e.SemQuantidadeVolumes();
        return false;
    }
    CobrancaNFe(e, nota);
    FecharNFCe(doc, false, e.Fechamento.Troco, nota);
    return true;
}

} // namespace

namespace {

bool LimiteReferenciasNFe(qint64 quantidade)
{
    if (quantidade <= MaximoReferenciasNFCe)
        return true;
    MostrarMensagem("Quantidade máxima de ocorrências de NFref atingido.", "Atenção!", "OK");
    return false;
}

} // namespace

bool ConferirReferenciasNFe(const EmissaoNFe& emissao)
{
    // Counted, not read: the references themselves are the build's to read.
    return LimiteReferenciasNFe(
        PrimeiroCampoSql(
            "select count(*) from nfeconhecimento where numero=" + ColocarAspas(emissao.Documento.Numero) +
                " and empresa=" + ColocarAspas(emissao.Documento.Empresa),
            &QvDbGlobal().Rede)
            .toLongLong());
}

bool MontarNFe(EmissaoNFe& emissao, nfe::TNFe& nota, bool previa, const nfe::TZEDiIBPTax* ibpt)
{
    const DocumentoNFCe& doc = emissao.Documento;
    // An NF-e always names who may download its XML.
    bool leitor = false;
    for (const QString& l : doc.Partes.LeitoresXml)
        leitor = leitor || !l.trimmed().isEmpty();
    if (!leitor) {
        MostrarMensagem(
            "Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!",
            "Atenção!", "OK", {.cor = Vermelho});
        // The form brings forward the list where the reader is typed.
        if (emissao.Montagem.SemLeitoresXml)
            emissao.Montagem.SemLeitoresXml();
        return false;
    }
    FormularioMontagemNFCe montagem = emissao.Montagem;
    // The note's single-row readings in one statement, the company's row among them unless the
    // form brought it: what the items, the shared build and the closing need of them.
    LeiturasNFe lidas = LerLeiturasNFe(emissao, montagem.EmpresaCarregada == nullptr);
    if (lidas.PreparoLido)
        montagem.Preparo = &lidas.Preparo;
    // The references read once, when that reading counted some: checked before anything is built,
    // then put into the note.
    const QList<ReferenciaNFCe> referencias = lidas.PreparoLido && lidas.Preparo.Referencias == 0
                                                  ? QList<ReferenciaNFCe>{}
                                                  : ReferenciasNFCe(doc.Empresa, doc.Numero);
    if (!LimiteReferenciasNFe(referencias.size()))
        return false;
    // The export registrations are among them.
    lidas.Exportacoes = ExportacoesNFe(referencias);
    montagem.Referencias = &referencias;
    montagem.NotaNormal = emissao.Finalidade == FinalidadeNFe::Normal;
    // On an NF-e the item's ISS, not its product's service code, makes it a service.
    montagem.ServicoPeloIss = true;
    montagem.RetidoNaSubstituicao = true;
    montagem.RegrasNFe = true;
    montagem.TextosNFe = true;
    if (ibpt)
        montagem.Ibpt = ibpt;
    // The NF-e asks its own question for goods the approximate-tax table lacks, and adds its own
    // groups to every item.
    montagem.SemPerguntaIbpt = true;
    // The send numbers the note after its build and writes its random code with the number.
    montagem.CodigoNumericoNaNumeracao = true;
    ItensVistosNFe vistos;
    if (lidas.Empresa)
        montagem.EmpresaCarregada = &*lidas.Empresa;
    montagem.ItemAdicional = ItensNFe(emissao, previa, montagem.Ibpt, lidas, &vistos);
    std::vector<ItemImposto> itensImposto;
    if (lidas.Impostos)
        montagem.ItensImposto = &itensImposto;
    SomasItensNFCe somas;
    if (!MontarNFCe(doc, montagem, nota, previa, somas))
        return false;
    IdentificacaoNFe(emissao, nota);
    // The NF-e carries the municipal registration as its digits (the layout's 15 characters).
    nota.Emit.IM = Std(SomenteNumeros(QString::fromStdString(nota.Emit.IM)).trimmed());
    DestinatarioNFe(emissao, nota);
    SubstitutoTributarioNFe(emissao, nota);
    // This machine's transport row, read once for the carrier and the volume (with the first
    // reading where it could).
    const TransporteNFCe transporte = lidas.Transporte ? *lidas.Transporte : LerTransporteNFCe();
    TransporteNFe(emissao, transporte, nota);
    LocaisNFe(doc, nota);
    return FecharNFe(emissao, lidas, vistos, std::move(itensImposto), somas, transporte, nota, previa);
}
