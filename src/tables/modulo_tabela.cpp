#include "tables/modulo_tabela.h"

#include "tables/campos_calculados.h"
#include "tables/cascata.h"
#include "tables/colunas_configuradas.h"
#include "tables/colunas_execucao.h"
#include "tables/colunas_tabela.h"
#include "tables/listagens_tabela.h"
#include "tables/listas_escolha.h"
#include "tables/regras_gravacao.h"

#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "schema/table_registry.h"

#include <QDateTime>
#include <QScopeGuard>
#include <map>

namespace {

// The defaults a new row of these tables starts with, so that a row is not refused until a
// column nobody is asked for is typed. The ids their saves draw (a bank account's, a medicine's)
// are not drawn here as well: a cancelled row would hold a number for nothing.
std::vector<PadraoNovaLinha> PadroesDaTabela(const QString& tabela)
{
    using P = PadraoNovaLinha::Tipo;
    static const std::map<QString, std::vector<PadraoNovaLinha>> padroes = {
        {"modulos", {{P::Texto, "ativo", "S"}}},
        {"pesquisaper",
         {{P::IdUsuario, "id_criador"}, {P::DataAtual, "datacriacao"}, {P::Texto, "tipo", "sim ou não"}}},
        {"conta",
         {{P::Texto, "tipo", "C"},
          {P::Texto, "ativa", "S"},
          {P::Texto, "ativavendas", "S"},
          {P::Texto, "tipoinscricao", "J"}}},
        {"tribpiscofins", {{P::Texto, "isento", "N"}}},
        // A price list's own row holds no product and no price.
        {"estoquepreco", {{P::Texto, "codigo", ""}, {P::Texto, "preco", "0"}}},
        {"bomba", {{P::DataHoraAtual, "data"}, {P::Texto, "status", "A"}}},
        {"prodativ", {{P::ProximoNumero, "id_prodativ"}}},
        {"operador", {{P::ProximoNumero, "id_operador"}}},
        {"pethabitacao", {{P::ProximoNumero, "id_habitacao"}}},
        {"petlaboratorio", {{P::ProximoNumero, "id_laboratorio"}}},
        {"ccustos", {{P::Texto, "empresa", ""}, {P::Texto, "tipox", "A"}, {P::Texto, "ativo", "S"}}},
        {"ccustop", {{P::Texto, "empresa", ""}, {P::Texto, "tipox", "A"}, {P::Texto, "ativo", "S"}}},
        {"mesas",
         {{P::Texto, "situacao", "L"}, {P::Texto, "fumante", "N"}, {P::Texto, "precopromocao", "N"}}},
        {"petvacina", {{P::Texto, "dose", "1"}, {P::Texto, "tipo", "Adulto"}}},
        {"convenio",
         {{P::Texto, "tipo", "CLINICA"},
          {P::Texto, "regrafaturamento", "PAGAR REALIZADO"},
          {P::Texto, "tabelaprocedimento", "PARTICULAR"},
          {P::Texto, "indicerelacionado", "PARTICULAR"}}},
    };
    const auto i = padroes.find(tabela.toLower());
    return i == padroes.end() ? std::vector<PadraoNovaLinha>{} : i->second;
}

[[noreturn]] void RecusarGravacao(const QString& texto)
{
    MostrarMensagem(texto, "Atenção", "OK", {.cor = Vermelho});
    Abort();
}

// The columns of the first row of `tabela` whose `chave` holds `valor`; empty when none is found
// (or the table is missing from this installation).
QStringList BuscarValores(Connection& c, const QString& tabela, const QStringList& colunas,
                          const QString& chave, const QString& valor)
{
    try {
        const ResultSet r = c.query("select " + colunas.join(',') + " from " + tabela + " where " + chave +
                                    "=" + ColocarAspas(valor) + " limit 1");
        if (r.rows.empty())
            return {};
        QStringList valores;
        for (const auto& v : r.rows.front())
            valores << v.value_or(QString());
        return valores;
    } catch (const SqlError&) {
        return {};
    }
}

// A row counts as found when the first column read is not empty.
QString BuscarValor(Connection& c, const QString& tabela, const QString& coluna, const QString& chave,
                    const QString& valor)
{
    const QStringList v = BuscarValores(c, tabela, {coluna}, chave, valor);
    return v.isEmpty() ? QString() : v.front();
}

} // namespace

QStringList& UltimoKit = SessaoDoPrograma.sessao.UltimoKit;
QStringList& UltimoRateio = SessaoDoPrograma.sessao.UltimoRateio;
QString& UltimaEmpresaBaixa = SessaoDoPrograma.sessao.UltimaEmpresaBaixa;

Connection& ConexaoDaTabela(const DescricaoTabela& descricao)
{
    TQvDb& q = QvDbGlobal();
    return descricao.tabelaDaMaquina ? ConexaoLocalOuRede(q.Local, q.Rede) : q.Rede;
}

TTabela::TTabela()
    : TabGen(&QvDbGlobal().Rede, "TabGen"), AuxGen(&QvDbGlobal().Rede, "AuxGen"),
      ImpTab(&QvDbGlobal().Tmp, "ImpTab")
{
    TabGen.onNewRecord = [this](Dataset&) { aplicarPadroes(); };
}

QString TTabela::NomeTabela() const
{
    return descricao_ ? descricao_->tabela : QString();
}

QString TTabela::sqlComCondicao(const QString& condicao) const
{
    QString sql = descricao_->sql;
    // A table built at run time reads its own columns only: one the table lacks fails the open.
    if (!descricao_->colunasFixas.isEmpty() &&
        sql.startsWith(QStringLiteral("select * "), Qt::CaseInsensitive))
        sql = "select " + descricao_->colunasFixas.join(',') + sql.mid(8);
    // The order a title click chose stays for every later read, a filter's and its cancel's.
    const auto comOrdem = [this](QString cauda) {
        if (CampoOrdem.isEmpty())
            return cauda;
        const qsizetype limite = cauda.indexOf(QStringLiteral(" limit "), 0, Qt::CaseInsensitive);
        const QString resto = limite < 0 ? QString() : cauda.mid(limite);
        cauda = limite < 0 ? cauda : cauda.left(limite);
        const qsizetype ordem = cauda.indexOf(QStringLiteral(" order by "), 0, Qt::CaseInsensitive);
        return (ordem < 0 ? cauda : cauda.left(ordem)) + " order by " + CampoOrdem + resto;
    };
    const qsizetype inicioCauda = [&] {
        const qsizetype grupo = sql.indexOf(QStringLiteral(" group by "), 0, Qt::CaseInsensitive);
        return grupo >= 0 ? grupo : sql.indexOf(QStringLiteral(" order by "), 0, Qt::CaseInsensitive);
    }();
    if (condicao.trimmed().isEmpty())
        return inicioCauda < 0 ? sql + comOrdem({}) : sql.left(inicioCauda) + comOrdem(sql.mid(inicioCauda));
    // The condition goes between the table and its grouping or order (a grouped list, as the kits
    // and price lists are, filters its rows before they are grouped); a filter reads every row it
    // finds, beyond the first page the editor shows.
    QString base = inicioCauda < 0 ? sql : sql.left(inicioCauda);
    QString cauda = inicioCauda < 0 ? QString() : sql.mid(inicioCauda);
    const qsizetype limite = cauda.indexOf(QStringLiteral(" limit "), 0, Qt::CaseInsensitive);
    if (limite >= 0)
        cauda = cauda.left(limite);
    const qsizetype onde = base.indexOf(QStringLiteral(" where "), 0, Qt::CaseInsensitive);
    if (onde >= 0)
        base = base.left(onde);
    return base.trimmed() + " " + condicao.trimmed() + comOrdem(cauda);
}

int TTabela::Abrir(const DescricaoTabela& descricao, const QString& condicao)
{
    descricaoEfetiva_ = ComColunasExecucao(ComColunasConfiguradas(descricao));
    // A table opens in its editor's order.
    CampoOrdem.clear();
    descricao_ = &descricaoEfetiva_;
    TabGen.close();
    TabGen.setConnection(&ConexaoDaTabela(descricao));
    if (!descricao.tabelaTrabalho.isEmpty()) {
        Connection& tmp = QvDbGlobal().Tmp;
        const QString nome = NomeTabelaTrabalho(descricao);
        const bool existe = !tmp.query("select 1 from information_schema.tables where "
                                       "table_schema=database() and lower(table_name)=" +
                                       ColocarAspas(nome.toLower()) + " limit 1")
                                 .rows.empty();
        if (!existe && !CriarTabelaRegistrada(descricao.criaTrabalho, &tmp))
            throw SqlError(0, "a tabela de trabalho " + nome + " não pôde ser criada");
        descricaoEfetiva_.sql = descricao.sql.arg(nome);
        TabGen.setConnection(&tmp);
    }
    DeclararCalculados(TabGen, descricao.tabela);
    // The key text is the one the row had when its edit began, however it began ("Alterar", or a
    // value typed or picked into the row): the copies are renamed from it at the save.
    TabGen.afterEdit = [this](Dataset& d) {
        if (const CascataTabela* c = CascataDe(NomeTabela()))
            if (const Field* chave = d.findField(c->colunaChave))
                valorAnterior_[NomeTabela()] = chave->asString();
    };
    return Filtrar(condicao);
}

int TTabela::Filtrar(const QString& condicao)
{
    TabGen.close();
    TabGen.setSql(sqlComCondicao(condicao));
    TabGen.open();
    escolhas_ = MontaPickup(
        *descricao_, ContextoPickupAtual(ColunasVisiveis(TabGen, *descricao_), Documento.DestinoUnidade));
    ligarRegras();
    mostrarStatus({});
    return TabGen.recordCount();
}

void TTabela::ligarRegras()
{
    const auto opcoesDe = [this](const QString& coluna) -> const ListaEscolha* {
        for (const ListaEscolha& l : escolhas_)
            if (l.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
                return &l;
        return nullptr;
    };
    for (const ColunaTabela& c : descricao_->colunas) {
        Field* campo = TabGen.findField(c.nome);
        if (!campo)
            continue;
        const ListaEscolha* lista = opcoesDe(c.nome);
        // A column checked against a list it was never given takes what is typed: refusing every
        // text would leave it impossible to fill.
        if (c.regra == RegraEntrada::ExigePickup && !lista)
            continue;
        LigarRegra(*campo, c.regra, c.legenda.isEmpty() ? c.nome : c.legenda,
                   lista ? lista->opcoes : QStringList());
    }
    for (const ListaEscolha& l : escolhas_)
        if (Field* campo = l.exige ? TabGen.findField(l.coluna) : nullptr)
            LigarRegra(*campo, RegraEntrada::ExigePickup, l.coluna, l.opcoes);
    ligarValidacoes();
}

void TTabela::ligarValidacoes()
{
    const QString tabela = NomeTabela();
    Dataset& t = TabGen;
    const auto vazio = [](const Field& f) { return f.isNull() || f.asString().trimmed().isEmpty(); };
    const auto limpar = [&t](const char* coluna) {
        if (Field* f = t.findField(QString::fromLatin1(coluna)))
            f->setValue(QVariant());
    };
    if (tabela == "tribpiscofins") {
        // A PIS/COFINS situation holds a rate or an amount, never both; an exempt one neither.
        const std::pair<const char*, const char*> pares[] = {{"valorpis", "aliquotapis"},
                                                             {"aliquotapis", "valorpis"},
                                                             {"valorcofins", "aliquotacofins"},
                                                             {"aliquotacofins", "valorcofins"}};
        for (const auto& [coluna, outra] : pares)
            if (Field* f = t.findField(QString::fromLatin1(coluna)))
                f->onValidate = [&t, vazio, limpar, outra = outra](Field& campo) {
                    if (vazio(campo))
                        return;
                    if (Field* isento = t.findField("isento"))
                        isento->setValue(QString("N"));
                    limpar(outra);
                };
        if (Field* isento = t.findField("isento"))
            isento->onValidate = [limpar](Field& campo) {
                if (campo.asString().trimmed().toUpper() != "S")
                    return;
                for (const char* c : {"aliquotapis", "valorpis", "aliquotacofins", "valorcofins"})
                    limpar(c);
            };
    } else if (tabela == "conta") {
        // Switching an account off (or off for sales) is a right of its own; a new account is free.
        for (const char* coluna : {"ativa", "ativavendas"})
            if (Field* f = t.findField(QString::fromLatin1(coluna)))
                f->onValidate = [&t, coluna](Field& campo) {
                    const Field* recno = t.findField("recno");
                    if (TemDireito("cpralterardesativarconta", false) || !recno ||
                        recno->asString().isEmpty())
                        return;
                    QString gravado;
                    try {
                        const ResultSet r = t.connection()->query(
                            "select " + QString::fromLatin1(coluna) +
                            " from conta where recno=" + ColocarAspas(recno->asString()));
                        if (!r.rows.empty())
                            gravado = r.rows[0][0].value_or(QString());
                    } catch (const SqlError&) {
                        return;
                    }
                    if (campo.asString() == gravado)
                        return;
                    campo.setValue(gravado);
                    RecusarGravacao(NomeUsuario + " você não tem direito a alterar esse campo !!!");
                };
    } else if (tabela == "kit") {
        // A kit item is priced either by a price kind of its product or by a value of its own.
        if (Field* f = t.findField("tipopreco"))
            f->onValidate = [vazio, limpar](Field& campo) {
                if (!vazio(campo))
                    limpar("valor");
            };
        if (Field* f = t.findField("valor")) {
            // Typed as money is written here: "1.500" is one thousand five hundred, a text that is
            // no number counts as 0, and an empty one leaves the item without a value of its own.
            f->onSetText = [](Field& campo, const QString& texto) {
                if (texto.trimmed().isEmpty())
                    campo.setValue(QVariant());
                else
                    campo.setValue(ValorSql(TextoParaValor(texto)));
            };
            f->onValidate = [limpar](Field& campo) {
                if (!campo.isNull() && campo.asFloat() > 0)
                    limpar("tipopreco");
            };
        }
        // A component is looked up within a company: with the company column shown and empty,
        // the user is sent to it first.
        if (Field* f = t.findField("codigoproduto"))
            f->onValidate = [this, &t, vazio](Field& campo) {
                const Field* empresa = t.findField("empresa");
                if (aplicandoPadroes_ || vazio(campo) || !empresa ||
                    !empresa->asString().trimmed().isEmpty() || !descricao_)
                    return;
                bool mostrada = false;
                for (const QString& c : ColunasVisiveis(t, *descricao_))
                    mostrada = mostrada || c.compare("empresa", Qt::CaseInsensitive) == 0;
                if (!mostrada)
                    return;
                if (aoRecusarColuna)
                    aoRecusarColuna("empresa");
                MostrarMensagem(NomeUsuario + ", defina primeiro qual a empresa !!!", "Atenção", "ERRO",
                                {.cor = Vermelho});
                Abort();
            };
    } else if (tabela == "bomba") {
        // A nozzle is named by its number, two digits wide.
        if (Field* f = t.findField("nome"))
            f->onSetText = [](Field& campo, const QString& texto) {
                const qint64 numero = TextoParaInteiro(texto);
                if (numero == 0) {
                    campo.setValue(QVariant());
                    RecusarGravacao(NomeUsuario + ", só é permitido utilização de números !!!");
                }
                campo.setValue(ZerosEsquerda(numero, 2));
            };
    } else if (tabela == "convenio") {
        // A health plan's procedure table and index are the clinic's own lists.
        if (Field* f = t.findField("tabelaprocedimento"))
            f->onValidate = [this, &t, vazio](Field& campo) {
                if (aplicandoPadroes_ || vazio(campo) || !t.connection() ||
                    !BuscarValor(*t.connection(), "procede", "recno", "planosaude", campo.asString())
                         .isEmpty())
                    return;
                campo.setValue(QVariant());
                if (aoRecusarColuna)
                    aoRecusarColuna(campo.name());
                RecusarGravacao(NomeUsuario +
                                ", convênio não tem tabela de procedimento associada Verifique !!!");
            };
        if (Field* f = t.findField("indicerelacionado"))
            f->onValidate = [this, &t, vazio](Field& campo) {
                if (aplicandoPadroes_ || vazio(campo) || !t.connection())
                    return;
                const QString indice = campo.asString();
                if (!BuscarValor(*t.connection(), "convenious", "recno", "planosaude", indice).isEmpty())
                    return;
                campo.setValue(QVariant());
                if (aoRecusarColuna)
                    aoRecusarColuna(campo.name());
                RecusarGravacao(NomeUsuario + ", Índice [ " + indice + " ] não existe Verifique !!!");
            };
    } else if (tabela == "sint60a") {
        // The printer's serial and sequence come with the company chosen.
        if (Field* f = t.findField("empresa"))
            f->onValidate = [&t, vazio](Field& campo) {
                if (vazio(campo) || !t.connection())
                    return;
                const QStringList achado =
                    BuscarValores(*t.connection(), "empresa", {"serial", "numerosequencial"}, "descricao",
                                  campo.asString());
                if (achado.isEmpty())
                    return;
                if (Field* serie = t.findField("numeroserie"))
                    serie->setValue(achado.at(0));
                if (Field* sequencial = t.findField("numerosequencial"))
                    sequencial->setValue(achado.at(1));
            };
    } else if (tabela == "petvacina") {
        // A vaccine is a stock item: its description follows the item chosen.
        if (Field* f = t.findField("id_estoque"))
            f->onValidate = [&t](Field& campo) {
                Field* descricao = t.findField("descricao");
                if (!descricao || !t.connection())
                    return;
                descricao->setValue(
                    campo.asString().trimmed().isEmpty()
                        ? QString()
                        : BuscarValor(*t.connection(), "estoque", "descricao", "recno", campo.asString()));
            };
    } else if (tabela == "kitprima" || tabela == "kitprocesso") {
        // One raw-material (or process) kit per product and company: told as the product is typed
        // in a new row or an edited one (the save checks it again, whatever was typed last).
        if (Field* f = t.findField("codigoproduto"))
            f->onValidate = [this, &t, tabela, vazio](Field& campo) {
                const bool incluindo = t.state() == Dataset::State::Insert;
                if (vazio(campo) || (!incluindo && t.state() != Dataset::State::Edit))
                    return;
                const Field* empresa = t.findField("empresa");
                const Field* recno = t.findField("recno");
                bool existe = false;
                try {
                    existe = OutroKitDoProduto(*t.connection(), tabela, campo.asString(),
                                               empresa ? empresa->asString() : QString(),
                                               incluindo || !recno ? QString() : recno->asString());
                } catch (const SqlError&) {
                }
                if (!existe)
                    return;
                campo.setValue(QVariant());
                if (aoRecusarColuna)
                    aoRecusarColuna("codigoproduto");
                MostrarMensagem(NomeUsuario + ", já existe um kit pra esse código de produto verifique !!!",
                                "Atenção", "ERRO", {.cor = Vermelho});
                Abort();
            };
    }
}

void TTabela::aplicarPadroes()
{
    LimparVar(NomeTabela());
    if (!descricao_)
        return;
    std::vector<PadraoNovaLinha> padroes = PadroesDaTabela(NomeTabela());
    padroes.insert(padroes.end(), descricao_->padroes.begin(), descricao_->padroes.end());
    // A kit starts on the first price kind its list offers, and on the kit saved last.
    if (NomeTabela() == "kit") {
        for (const ListaEscolha& l : escolhas_)
            if (l.coluna == "tipopreco" && l.opcoes.size() > 1)
                padroes.push_back({PadraoNovaLinha::Tipo::Texto, "tipopreco", l.opcoes.at(1)});
        if (UltimoKit.size() == 3)
            for (int i = 0; i < 3; ++i)
                padroes.push_back({PadraoNovaLinha::Tipo::Texto,
                                   QStringList{"kitcodigo", "descricao", "empresa"}.at(i), UltimoKit.at(i)});
    }
    if ((NomeTabela() == "imgfastfood" || NomeTabela() == "imggrupofastfood") && TabGen.connection()) {
        QString numero;
        try {
            const ResultSet r = TabGen.connection()->query("select max(imfast)+1 from " + NomeTabela());
            if (!r.rows.empty())
                numero = r.rows[0][0].value_or(QString());
        } catch (const SqlError&) {
        }
        if (numero.isEmpty())
            numero = QString::number(figurasProprias ? figurasProprias(NomeTabela()) : 0);
        padroes.push_back({PadraoNovaLinha::Tipo::Texto, "imfast", numero});
    }
    // An apportionment goes on with the account saved last, for what of it is not apportioned yet;
    // a fully apportioned account starts a new one at 100.
    if (NomeTabela() == "rateio" && TabGen.connection()) {
        const QString conta = UltimoRateio.value(0);
        QString resto;
        try {
            const ResultSet r = TabGen.connection()->query(
                "select round(100-coalesce(sum(percentual),0),2) from rateio where secundario=" +
                ColocarAspas(conta));
            if (!r.rows.empty())
                resto = r.rows[0][0].value_or(QString());
        } catch (const SqlError&) {
        }
        const bool continua = TextoParaValor(resto) > 0;
        padroes.push_back({PadraoNovaLinha::Tipo::Texto, "secundario", continua ? conta : QString()});
        padroes.push_back(
            {PadraoNovaLinha::Tipo::Texto, "empresarateio", continua ? UltimoRateio.value(1) : QString()});
        padroes.push_back({PadraoNovaLinha::Tipo::Texto, "percentual", continua ? resto : QString("100")});
    }
    aplicandoPadroes_ = true;
    struct Fim
    {
        bool& b;
        ~Fim() { b = false; }
    } fim{aplicandoPadroes_};
    for (const PadraoNovaLinha& p : padroes) {
        Field* campo = TabGen.findField(p.coluna);
        if (!campo)
            continue;
        switch (p.tipo) {
        case PadraoNovaLinha::Tipo::Texto:
            campo->setValue(p.texto);
            break;
        case PadraoNovaLinha::Tipo::Usuario:
            campo->setValue(NomeUsuario);
            break;
        case PadraoNovaLinha::Tipo::DataHoraAtual:
            campo->setAsDateTime(QDateTime::currentDateTime());
            break;
        case PadraoNovaLinha::Tipo::IdUsuario:
            campo->setValue(IdUsuario);
            break;
        case PadraoNovaLinha::Tipo::DataAtual:
            campo->setAsDateTime(QDateTime(QDate::currentDate(), QTime()));
            break;
        case PadraoNovaLinha::Tipo::ProximoNumero:
            // Reserved on the server for this workstation: two workstations never get one number.
            campo->setAsInteger(
                ProximoNumeroLivre(NomeTabela(), "rede", p.coluna,
                                   QString::number(UltimoNumeroTabela(NomeTabela(), "rede", p.coluna) + 1)));
            break;
        }
    }
}

int TTabela::Ordenar(const QString& campo)
{
    if (TabGen.state() == Dataset::State::Edit || TabGen.state() == Dataset::State::Insert) {
        const QString pergunta =
            NomeUsuario + ", Atenção. você clicou no barra de títulos [" + campo +
            "] para ordenar por este campo porém  você está no modo de [" + Status +
            "] de itens, se o sistema ordenar pelo título que clicou os dados alterados serão perdidos, "
            "confirma operação ?";
        if (MostrarMensagem(pergunta, "Responda-me", "?") != "SIM")
            Abort();
        TabGen.cancel();
    }
    const QStringList campos = TabGen.fieldNames();
    const Field* proprio = TabGen.findField(campo);
    // The contact history orders by its names at once: the customer's, the occurrence's, the
    // salesperson's, looked up next to each row, so that no row is lost and no column of the
    // other tables mixes with its own.
    QString ordem = proprio && proprio->calculated() && NomeTabela() == "ocorreuhst"
                        ? OrdemDoCalculado(NomeTabela(), campo)
                        : QString();
    if (ordem.isEmpty() && (!proprio || proprio->calculated())) {
        // A calculated column orders by the key it shows, at the next read.
        const QString gemeo = "id_" + campo;
        for (const QString& c : campos)
            if (c.contains(gemeo, Qt::CaseInsensitive)) {
                CampoOrdem = gemeo;
                return -1;
            }
        MostrarMensagem(NomeUsuario + ", esta celula não permite ordenação !!!", "Atenção", "ERRO");
        Abort();
    }
    const Field* chave = TabGen.findField("recno");
    const QString recno = chave && !TabGen.isEmpty() ? chave->asString() : QString();
    if (ordem.isEmpty())
        ordem = campo;
    CampoOrdem = ordem;
    // The column comes from the open query's own fields, never from typed text.
    const QString sql = TabGen.sql();
    const qsizetype inicioOrdem = sql.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    const QString base = (inicioOrdem < 0 ? sql : sql.left(inicioOrdem)).trimmed();
    TabGen.close();
    TabGen.setSql(base + " order by " + ordem);
    TabGen.open();
    escolhas_ = MontaPickup(
        *descricao_, ContextoPickupAtual(ColunasVisiveis(TabGen, *descricao_), Documento.DestinoUnidade));
    ligarRegras();
    if (!recno.isEmpty())
        TabGen.locate({"recno"}, {recno});
    return TabGen.recordCount();
}

void TTabela::mostrarStatus(const QString& texto)
{
    Status = texto;
    if (aoMudarStatus)
        aoMudarStatus();
}

void TTabela::Incluir()
{
    if (!PodeIncluir)
        Abort();
    TabGen.insert();
    mostrarStatus({});
}

void TTabela::Alterar()
{
    if (!PodeAlterar) {
        Cancelar();
        MostrarMensagem(NomeUsuario + " você não tem direito a alterar este arquivo, operação abortada !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        Abort();
    }
    if (TabGen.isEmpty())
        return;
    // The processes of a kit belong to a company: a row without one is not edited.
    if (TabGen.state() == Dataset::State::Browse && NomeTabela() == "kitprocesso")
        if (const Field* empresa = TabGen.findField("empresa");
            empresa && empresa->asString().trimmed().isEmpty())
            RecusarGravacao(NomeUsuario + " defina primeiro a empresa !!!");
    // Asked again in the middle of an edit (the "Alterar" button after the new name was typed),
    // the edit goes on: the text typed is no old value.
    if (TabGen.state() != Dataset::State::Browse)
        return;
    TabGen.edit();
    mostrarStatus("Alteração");
}

void TTabela::Cancelar()
{
    if (TabGen.state() == Dataset::State::Insert || TabGen.state() == Dataset::State::Edit)
        TabGen.cancel();
    mostrarStatus({});
}

QString TTabela::ValorAnterior(const QString& tabela) const
{
    const auto i = valorAnterior_.find(tabela.toLower());
    return i == valorAnterior_.end() ? QString() : i->second;
}

void TTabela::LimparVar(const QString& tabela)
{
    valorAnterior_.erase(tabela.toLower());
}

void TTabela::Gravar()
{
    const Dataset::State estado = TabGen.state();
    if (estado != Dataset::State::Insert && estado != Dataset::State::Edit)
        return;
    const QString tabela = NomeTabela();
    const bool incluindo = estado == Dataset::State::Insert;
    const CascataTabela* cascata = incluindo ? nullptr : CascataDe(tabela);
    const QString antigo = ValorAnterior(tabela);
    Connection& rede = *TabGen.connection();
    // The table's rule set: the first refusal keeps the row pending on its column.
    LinhaGravacao linha{rede, TabGen, incluindo, &Documento};
    if (descricao_) {
        // The kit's company is asked for only where the screen shows it.
        linha.empresaVisivel = ColunasVisiveis(TabGen, *descricao_).contains("empresa");
        linha.kitProcedimentos = KitDeProcedimentos(*descricao_);
    }
    const auto mostrar = [this](const RecusaGravacao& r) {
        if (!r.texto.isEmpty())
            MostrarMensagem((r.semApelido ? QString() : NomeUsuario) + r.texto, r.titulo,
                            r.erro ? "ERRO" : "OK", {.cor = Vermelho});
        if (aoRecusarColuna)
            aoRecusarColuna(r.coluna);
    };
    std::optional<RecusaGravacao> recusa;
    try {
        recusa = ConferirGravacao(tabela, linha, mostrar);
    } catch (const SqlError& e) {
        RecusarGravacao(NomeUsuario + ", não foi possível gravar, nada foi alterado [" + e.message() +
                        "] !!!");
    }
    if (recusa) {
        mostrar(*recusa);
        Abort();
    }
    const QString novoChave = cascata && TabGen.findField(cascata->colunaChave)
                                  ? TabGen.fieldByName(cascata->colunaChave).asString()
                                  : QString();
    QString recno = incluindo ? QString() : TabGen.fieldByName("recno").asString();
    WaitCursor espera;
    try {
        // The row and every renamed copy of its key text: all or nothing.
        RunInTransaction(rede, [&] {
            if (incluindo) {
                recno = GravarInclusao(TabGen, tabela, &rede);
                if (recno.isEmpty() || recno == "0")
                    throw SqlError(0, "o registro não foi incluído");
            } else {
                GravarAlteracoes(TabGen, tabela, recno);
            }
            if (cascata)
                RenomearCopias(rede, *cascata, antigo, novoChave);
        });
    } catch (const SqlError& e) {
        espera.release();
        MostrarAlerta({}, 0);
        const QString motivo =
            e.number() == 1062
                ? NomeUsuario + ", este registro já existe, não é possível duplicar !!!"
                : NomeUsuario + ", não foi possível gravar, nada foi alterado [" + e.message() + "] !!!";
        RecusarGravacao(motivo);
    }
    espera.release();
    LimparVar(tabela);
    lembrarUltimos();
    // The row is written: the query is read again and put on it, without the dataset's own post.
    // The details follow the row again, except one being typed, which the user saves after it.
    {
        relendoGravado_ = true;
        const auto relido = qScopeGuard([this] { relendoGravado_ = false; });
        // The grid shows the query again once, on the saved row, not the reload's steps.
        DisabledControls parado(TabGen);
        TabGen.cancel();
        TabGen.refresh();
        TabGen.locate({"recno"}, {recno});
    }
    mostrarStatus("Gravado");
}

void TTabela::lembrarUltimos()
{
    const auto texto = [this](const char* coluna) {
        const Field* f = TabGen.findField(QString::fromLatin1(coluna));
        return f ? f->asString() : QString();
    };
    if (NomeTabela() == "kit")
        UltimoKit = {texto("kitcodigo"), texto("descricao"), texto("empresa")};
    else if (NomeTabela() == "rateio")
        UltimoRateio = {texto("secundario"), texto("empresarateio")};
}

void TTabela::Excluir()
{
    if (!PodeExcluir)
        Abort();
    if (TabGen.isEmpty())
        return;
    const QString tabela = NomeTabela();
    if (ConfirmaExclusao) {
        if (tabela == "usuario")
            MostrarMensagem(NomeUsuario +
                                ", atenção. Excluir um usuário não bloqueia o mesmo para uso do sistema. "
                                "Se você vai atualizar versão use a função de [BLOQUEIO] e não esqueça "
                                "de desbloqueiar depois !!!",
                            "Informativo", "OK");
        if (tabela == "estoquepreco")
            MostrarMensagem(NomeUsuario + ", atenção. Excluir a tabela todos os produtos associados serão "
                                          "excluídos tambem !!!",
                            "Informativo", "OK");
        if (MostrarMensagem(NomeUsuario + ", deseja excluir este registro ?", "Responda-me", "?") != "SIM")
            return;
    }
    // A price table goes whole: its grid shows one row per table, every product a row of its own.
    if (tabela == "estoquepreco") {
        TabGen.connection()->execute("delete from estoquepreco where tabelacodigo=" +
                                     ColocarAspas(TabGen.fieldByName("tabelacodigo").asString()));
        TabGen.refresh();
        AbrirDetalhe();
        mostrarStatus({});
        return;
    }
    // The hourglass while the row's uses are looked up and the row goes; taken back before a
    // refusal's message.
    WaitCursor espera;
    // A refusal puts the user back where the fault is: on the grid's column it names, or in the
    // items' grid.
    const auto recusar = [this, &espera](const QString& texto, const QString& coluna = {},
                                         const QString& tipo = "OK", bool itens = false) {
        espera.release();
        MostrarMensagem(texto, "Atenção", tipo, {.cor = Vermelho});
        if (itens) {
            if (aoRecusarDetalhe)
                aoRecusarDetalhe();
        } else if (aoRecusarColuna) {
            aoRecusarColuna(coluna);
        }
        Abort();
    };
    // A questionnaire and a raw-material kit go once their detail rows are gone.
    if (tabela == "pesquisaper" || tabela == "kitprima") {
        AbrirDetalhe();
        if (AuxGen.active() && !AuxGen.isEmpty()) {
            if (tabela == "pesquisaper")
                recusar(NomeUsuario +
                            " antes de excluir uma pesquisa é necessário excluir as perguntas primeiro !!!",
                        {}, "ERRO");
            recusar(NomeUsuario + " exclua primeiro todos os itens associados !!!", {}, "OK", true);
        }
    }
    if (const VerificacaoExclusao* v = VerificacaoDe(tabela)) {
        const Field* campo = TabGen.findField(v->colunaValor);
        const QString motivo =
            MotivoRecusaExclusao(*TabGen.connection(), *v, campo ? campo->asString() : QString());
        if (!motivo.isEmpty())
            recusar(motivo, v->colunaRecusa);
    }
    const QString motivo = MotivoRecusaPorUso(*TabGen.connection(), tabela, [this](const QString& coluna) {
        const Field* f = TabGen.findField(coluna);
        return f ? f->asString() : QString();
    });
    if (!motivo.isEmpty())
        recusar(motivo);
    const QString recno = TabGen.fieldByName("recno").asString();
    // The mail register keeps a trace of what left it.
    if (tabela == "correio") {
        const auto texto = [this](const char* coluna) {
            const Field* f = TabGen.findField(QString::fromLatin1(coluna));
            return f ? f->asString() : QString();
        };
        GravarLog("Exclusão", "Exclusão de Controle de Correpondência cliente=" + texto("fantasia") +
                                  "\r\nobjeto=" + texto("objeto") + "\r\ndocumento=" + texto("documento") +
                                  "\r\n");
    }
    TabGen.connection()->execute("delete from " + tabela + " where recno=" + ColocarAspas(recno));
    TabGen.refresh();
    mostrarStatus({});
}
