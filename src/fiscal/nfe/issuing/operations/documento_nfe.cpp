#include "fiscal/nfe/issuing/operations/documento_nfe.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/impostos_movimento.h"
#include "core/net/consulta_cep.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/ibptax.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfe/issuing/config_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "platform/sql/connection.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

Connection& Rede()
{
    return QvDbGlobal().Rede;
}

QString Primeiro(const QString& sql)
{
    const ResultSet r = Rede().query(sql);
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}

QString Recado(const QString& texto)
{
    return MostrarMensagem(NomeUsuario + texto, "Atenção", "OK");
}

// The note is dated by the movement's emission when the movement has one (a date typed on the
// movement, or the stamp a refused note left): its emission, exit date and exit time. A movement
// without one leaves the note to be dated when it is built. Every load sets it again, so a note
// never takes the date of the movement loaded before.
void DatarPeloMovimento(EmissaoNFe& e)
{
    DocumentoNFCe& doc = e.Documento;
    const QDateTime emissao =
        LerDataHora(Primeiro("select emissao from " + doc.Tabela +
                             " where recno=" + ColocarAspas(QString::number(doc.Recno))));
    if (!emissao.isValid()) {
        e.DataEmissao.clear();
        return;
    }
    e.DataEmissao = emissao.toString("dd/MM/yyyy hh:mm:ss");
    doc.DataSaida = emissao.toString("dd/MM/yyyy");
    doc.HoraSaida = emissao.toString("hh:mm:ss");
}

// A party whose city has no code but whose CEP is filled takes the code the CEP service gives
// (the service's answer also puts the city into the table `cidade`). A party the service cannot
// place gets its line, told ahead of the registry's own lines; a party with a code is never asked.
ProblemasCadastroNFe CodigosCidadePeloCep(ContextoNFCe& p)
{
    ProblemasCadastroNFe falta;
    const auto buscar = [&falta](const QString& cep, int& codigo, const QString& cidade, bool emitente) {
        if (codigo > 0 || SomenteNumeros(cep).isEmpty())
            return;
        codigo = ConsultarCepCidade(cep);
        if (codigo > 0)
            return;
        falta.Linhas << " O código da cidade [" + cidade + "] do " +
                            (emitente ? "emitente" : "destinatário") + " não está preenchido!";
        falta.Impede = true;
        (emitente ? falta.Emitente : falta.Destinatario) = true;
    };
    buscar(p.CepDestinatario, p.CodigoCidadeDestinatario, p.CidadeDestinatario, false);
    buscar(p.CepEmitente, p.CodigoCidadeEmitente, p.CidadeEmitente, true);
    return falta;
}

// The note's additional information as the movement gives it: the salesperson with the phone
// first when the network option asks for it, then the movement's observation. The form shows it
// to be completed before the note is built.
QString ObservacaoDoMovimento(const DocumentoNFCe& doc)
{
    const ResultSet r = Rede().query("select observacao,vendedor from " + doc.Tabela +
                                     " where recno=" + ColocarAspas(QString::number(doc.Recno)));
    if (r.rows.empty())
        return {};
    QStringList linhas;
    if (ConfigAtiva(QStringLiteral("nfeexibirvendedorobs"))) {
        const QString vendedor = r.rows[0][1].value_or(QString());
        linhas << "Vendedor:" + vendedor + " Tel:" +
                      Primeiro("select fonecomercial from vendedor where nome=" + ColocarAspas(vendedor));
    }
    const QString observacao = r.rows[0][0].value_or(QString());
    if (!observacao.isEmpty())
        linhas << observacao;
    return linhas.join('\n');
}

// What the recipient's registry row adds for the NF-e: a recipient held as no taxpayer
// ("contribuinte" other than "T") receives the note as its final consumer, and its SUFRAMA
// registration goes with it. A recipient not registered leaves both off.
void CadastroFiscalDestinatario(EmissaoNFe& e, const QString& cliente)
{
    const QString cadastro = MovimentoDeFornecedor(e.Documento.Numero) ? "fornec" : "cliente";
    const ResultSet r = Rede().query("select contribuinte,suframa from " + cadastro +
                                     " where fantasia=" + ColocarAspas(cliente.trimmed()) + " limit 1");
    const auto coluna = [&r](int i) { return r.rows.empty() ? QString() : r.rows[0][i].value_or(QString()); };
    e.ConsumidorFinal = !r.rows.empty() && coluna(0).trimmed() != QLatin1String("T");
    e.Suframa = CaracteresValidos(coluna(1)).trimmed();
}

} // namespace

bool MovimentoComImportacaoNFe(const QString& numero)
{
    return QStringList{"CP", "CC", "DF"}.contains(numero.left(2));
}

QList<ItemDeclaracaoImportacaoNFe> ItensDeclaracaoImportacaoNFe(const DocumentoNFCe& doc)
{
    QList<ItemDeclaracaoImportacaoNFe> itens;
    if (!MovimentoComImportacaoNFe(doc.Numero))
        return itens;
    // The order is a column name the caller passes: only a plain name reaches the statement.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString ordem = nome.match(doc.Ordem.trimmed()).hasMatch() ? doc.Ordem.trimmed() : "codigo";
    const ResultSet r = Rede().query("select codigofornecedor,descricao,vldesconto from " + doc.Tabela +
                                     "det where numero=" + ColocarAspas(doc.Numero) +
                                     " and empresa=" + ColocarAspas(doc.Empresa) + " and tipo<>'R' order by " +
                                     ordem);
    for (const auto& linha : r.rows)
        itens.append({linha[0].value_or(QString()), linha[1].value_or(QString()),
                      QLocale(QLocale::Portuguese, QLocale::Brazil)
                          .toString(linha[2].value_or(QString()).toDouble(), 'f', 2)});
    return itens;
}

CadastroNFe CadastroDaEmissao(const EmissaoNFe& e)
{
    const ContextoNFCe& p = e.Documento.Partes;
    const auto codigo = [](int c) { return c > 0 ? QString::number(c) : QString(); };
    return {p.CnpjDestinatario,
            p.CpfDestinatario,
            p.CepDestinatario,
            p.EnderecoDestinatario,
            p.NumeroDestinatario,
            p.BairroDestinatario,
            p.CidadeDestinatario,
            p.UfDestinatario,
            codigo(p.CodigoCidadeDestinatario),
            p.CnpjEmitente,
            p.RazaoSocialEmitente,
            p.FantasiaEmitente,
            p.CidadeEmitente,
            p.UfEmitente,
            p.EnderecoEmitente,
            p.NumeroEmitente,
            p.BairroEmitente,
            p.CepEmitente,
            p.TelefoneEmitente,
            codigo(p.CodigoCidadeEmitente)};
}

ResultadoCargaNFe CarregarMovimentoNFe(EmissaoNFe& e, const QString& empresa, const QString& numero,
                                       const QString& cliente, const QString& ordem)
{
    ResultadoCargaNFe r;
    // The approximate-tax table of the company's state, before anything is computed: the import
    // keeps the state it loaded last and loads again only for another (or an emptied table).
    const QString uf = Primeiro("select siglaestado from empresa where descricao=" + ColocarAspas(empresa))
                           .trimmed()
                           .toUpper();
    if (!uf.isEmpty())
        ImportarTabelaIBPTax(uf);
    DocumentoNFCe& doc = e.Documento;
    doc = {};
    if (CarregarDocumentoNFCe(doc, empresa, numero, cliente, ordem, {}, false) != CargaNFCe::Carregada)
        return r;
    // The loader has just computed the item taxes from the same movement: they are not computed a
    // second time before anything is shown. The form's build computes them again after any edit,
    // and reads again what else the loader read.
    doc.EsquecerLeiturasDaCarga();
    LerConfiguracaoNFe(e);
    DatarPeloMovimento(e);
    e.Fechamento.Observacao = ObservacaoDoMovimento(doc);
    CadastroFiscalDestinatario(e, cliente);
    const QString onde = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);

    // A note of any kind recorded for the movement in another model blocks the NF-e.
    const QString xml = Primeiro("select xmlx from danfe" + onde + " order by recno limit 1");
    const QString modeloXml = ExtrairEntreTags(xml, "<mod>", "</mod>");
    if (!xml.trimmed().isEmpty() && modeloXml != "55") {
        Recado(", impossivél gerar a NFe modelo 55 pois este movimento está associado ao xml de modelo " +
               modeloXml + ", impossivél gerar a nota!");
        r.Carga = CargaNFe::XmlDeOutroModelo;
        return r;
    }
    if (!doc.Modelo.isEmpty() && doc.Modelo != "55") {
        Recado(", para esta opção somente será possível gerar notas de modelo 55, volte ao movimento e "
               "verifique!");
        r.Carga = CargaNFe::ModeloDiferente;
        return r;
    }
    bool semSerie = false;
    if (doc.Serie.isEmpty()) {
        const QString serie =
            Primeiro("select serienotafiscal from empresa where descricao=" + ColocarAspas(empresa))
                .trimmed();
        if (!serie.isEmpty()) {
            Rede().execute("update " + doc.Tabela + " set serie=" + ColocarAspas(serie) +
                           " where recno=" + ColocarAspas(QString::number(doc.Recno)));
            doc.Serie = serie;
        } else {
            Recado(
                ", é necessário definir na configuração de empresa a série da nota para que seja preenchido "
                "automaticamente, caso isso não seja feito a mensagem continuará aparecendo. Ou defina a "
                "série antes de gerar a nota!");
            semSerie = true;
        }
    }

    // The movement follows the random code and number of its recorded NF-e.
    const QString xmlNFe =
        Primeiro("select xmlx from danfe" + onde + " and tiponfcnfe='NFE' order by recno limit 1");
    const qint64 cnf = ExtrairEntreTags(xmlNFe, "<cNF>", "</cNF>").toLongLong();
    if (cnf > 0) {
        const QString recno = ColocarAspas(QString::number(doc.Recno));
        if (QString::number(cnf) != doc.CodigoNumerico.trimmed()) {
            doc.CodigoNumerico = QString::number(cnf);
            Rede().execute("update " + doc.Tabela + " set cnf=" + ColocarAspas(doc.CodigoNumerico) +
                           " where recno=" + recno);
        }
        const qint64 nnf = ExtrairEntreTags(xmlNFe, "<nNF>", "</nNF>").toLongLong();
        if (nnf != doc.NumeroNF.toLongLong()) {
            doc.NumeroNF = nnf < 1000000 ? ZerosEsquerda(nnf, 6) : QString::number(nnf);
            Rede().execute("update " + doc.Tabela + " set nf=" + ColocarAspas(doc.NumeroNF) +
                           " where recno=" + recno);
        }
    }

    // The codes still missing are looked up by CEP before the registry is checked.
    r.Cadastro = CodigosCidadePeloCep(doc.Partes);
    const ProblemasCadastroNFe cadastro = VerificarCadastrosNFe(CadastroDaEmissao(e));
    r.Cadastro.Linhas += cadastro.Linhas;
    r.Cadastro.Impede = r.Cadastro.Impede || cadastro.Impede;
    r.Cadastro.Destinatario = r.Cadastro.Destinatario || cadastro.Destinatario;
    r.Cadastro.Emitente = r.Cadastro.Emitente || cadastro.Emitente;
    if (!r.Cadastro.Linhas.isEmpty())
        MostrarMensagem(
            NomeUsuario +
                ", foi constatado a falta de dados que influênciará na geração da nota, favor verifique "
                "abaixo:\r\n" +
                r.Cadastro.Linhas.join("\r\n"),
            "Atenção", "OK");
    if (semSerie)
        r.Carga = CargaNFe::ProblemaConfiguracao;
    else if (r.Cadastro.Impede)
        r.Carga = CargaNFe::ProblemaCadastro;
    else
        r.Carga = CargaNFe::Carregada;
    return r;
}
