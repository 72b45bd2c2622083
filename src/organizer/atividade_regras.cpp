/*
 * Carries an activity through its life: numbering, creation, comments, forwarding, capture,
 * conclusion, return to the customer and archiving. Open activities live in `atendcli` and the
 * entries of the people involved in `andamat`; archiving moves them to `concluid` and `andamhs`,
 * and TabelasAtividade tells the shared functions which view to work on. An entry's times (`lido`,
 * `ciente`, `fim`) are its state, and clearing them makes it pending again. ConcluirAndamento,
 * RetornarAoCliente and GravarAtividade write first and then call ArquivarSeConcluida. Functions
 * that can refuse return the message, empty when accepted.
 */
#include "organizer/atividade_regras.h"

#include "organizer/sql_organizador.h"

#include "core/documents/document_counters.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/usuario_logado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/transaction.h"

#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

const QString kCrLf = "\r\n";
const QString kSeparadorAtividade = " --------------------------------------------";

// Turns a stored time into a QDateTime, null for a null, an empty or a zero date ("0000-00-00
// 00:00:00"). The rules rely on this: `isValid()` on an entry's time means that the step has
// happened.
QDateTime DataHoraAtividade(const std::optional<QString>& valor)
{
    if (!valor || valor->isEmpty() || valor->startsWith("0000"))
        return {};
    // A column holding just a date fails this first parse and is read by the second one as
    // midnight of that day.
    QDateTime d = QDateTime::fromString(valor->left(19), "yyyy-MM-dd hh:mm:ss");
    if (!d.isValid())
        d = QDateTime(QDate::fromString(valor->left(10), "yyyy-MM-dd"), QTime(0, 0));
    return d.isValid() ? d : QDateTime();
}

QString TextoAtividade(const std::optional<QString>& valor)
{
    return valor.value_or(QString());
}

QString AgoraTexto(const QDateTime& agora)
{
    return agora.toString("dd/MM/yyyy hh:mm:ss");
}

// Comments, complements and forwarding texts lose what the old statements could not carry.
QString LimparTextoAtividade(const QString& texto)
{
    return TirarCaracteresSql(texto.trimmed());
}

// Compares whole nicknames without regard to case or outer blanks. The checks of who may do
// something use it, so " ana" and "ANA" are the same person there.
bool MesmoApelido(const QString& a, const QString& b)
{
    return MaiusculasSql(a.trimmed()) == MaiusculasSql(b.trimmed());
}

QString BlocoComentario(const QString& usuario, const QDateTime& agora, const QString& texto)
{
    return " <- Comentário -> " + usuario + " - " + AgoraTexto(agora) + ")" + kCrLf + texto;
}

// The first block of an empty text gets no line break before it; later ones start on a new line.
QString AnexarBloco(const QString& atual, const QString& bloco)
{
    return atual.isEmpty() ? bloco : atual + kCrLf + bloco;
}

// Expects a row selected with kColunasEntrada, since the columns are read by position. Null times
// come out invalid, which the rules take as "not yet".
EntradaAndamento EntradaDaLinha(const std::vector<std::optional<QString>>& l)
{
    EntradaAndamento e;
    e.recno = TextoAtividade(l[0]).toLongLong();
    e.atendente = TextoAtividade(l[1]);
    e.inicio = DataHoraAtividade(l[2]);
    e.lido = DataHoraAtividade(l[3]);
    e.ciente = DataHoraAtividade(l[4]);
    e.fim = DataHoraAtividade(l[5]);
    e.prazo = DataHoraAtividade(l[6]);
    e.alerta = DataHoraAtividade(l[7]);
    e.andamento = TextoBlobOrganizador(l[8]);
    return e;
}

// The order is what EntradaDaLinha reads: `recno` is 0 and `andamento` is 8. EntradasDaAtividade
// uses the same list on the view's entry table, so a column added here must exist in the archive's
// entries too.
const QString kColunasEntrada = "recno,atendente,inicio,lido,ciente,fim,prazo,alerta,andamento";

// An entry is read locked: its progress text is written back whole with a block added, and a
// block another workstation adds meanwhile (a complement, a comment, a forward) must be in what
// is read, not lost under the rewrite. In a unit of work the lock holds until its end.
std::optional<EntradaAndamento> EntradaPorRecno(Connection& conexao, qint64 recno)
{
    const ResultSet r = conexao.query("select " + kColunasEntrada +
                                      " from andamat where recno=" + QString::number(recno) + " for update");
    // An entry that is gone is no error: MarcarVisto, ComentarAndamento, DefinirAlerta and
    // ConcluirAndamento stop there and write nothing.
    if (r.rows.empty())
        return std::nullopt;
    return EntradaDaLinha(r.rows.front());
}

std::optional<EntradaAndamento> EntradaDaPessoa(Connection& conexao, const QString& numero,
                                                const QString& pessoa)
{
    // A person can have more than one entry, as a creator who is also the responsible does. MySQL
    // sorts nulls first, so ordering by `fim` picks an entry still open before a concluded one.
    // The row is locked because its text is written back whole.
    const ResultSet r =
        conexao.query("select " + kColunasEntrada + " from andamat where numero=" + ColocarAspas(numero) +
                      " and atendente=" + ColocarAspas(pessoa) + " order by fim limit 0,1 for update");
    if (r.rows.empty())
        return std::nullopt;
    return EntradaDaLinha(r.rows.front());
}

// `extra` is a ready piece of SQL starting with a comma, such as ",lido=null", and goes into the
// statement as it stands, so callers build it from fixed text and formatted times. `texto`
// replaces the whole progress text and must come from an entry read under the lock.
void GravarTextoEntrada(Connection& conexao, qint64 recno, const QString& texto, const QString& extra = {})
{
    conexao.execute("update andamat set andamento=" + ColocarAspas(texto) + extra +
                    " where recno=" + QString::number(recno));
}

// The user's own entry gets the comment too (created when he has none).
void ComentarNaPropriaEntrada(Connection& conexao, const QString& numero, const QString& usuario,
                              const QString& texto, const QDateTime& agora)
{
    const auto propria = EntradaDaPessoa(conexao, numero, usuario);
    if (propria) {
        // An entry not yet read keeps its start; one already read, or without a start, starts
        // again now. The other times are left alone, because the user is the one writing.
        const bool moverInicio = propria->lido.isValid() || !propria->inicio.isValid();
        GravarTextoEntrada(conexao, propria->recno,
                           AnexarBloco(propria->andamento, BlocoComentario(usuario, agora, texto)),
                           moverInicio ? ",inicio=" + DataHoraSqlOrganizador(agora) : QString());
    } else {
        // The new entry is born started, acknowledged and read at the same moment, so it does not
        // show as unread to its own author. `fim` stays null, which makes it an open entry that
        // holds back the archiving until it is concluded.
        const QString a = DataHoraSqlOrganizador(agora);
        conexao.execute("insert into andamat (Atendente,Inicio,ciente,lido,Andamento,Numero) values (" +
                        ColocarAspas(usuario) + "," + a + "," + a + "," + a + "," +
                        ColocarAspas("<- Comentário -> " + kCrLf + texto) + "," + ColocarAspas(numero) + ")");
    }
}

// Gives the query's text, not its result: the nicknames of a sector's staff who are not dismissed
// (a null or zero date) and have `direitosenha` filled.
QString ApelidosDoSetor(const QString& setor)
{
    return "select apelido from vendedor where setor=" + ColocarAspas(setor) +
           " and (demissao is null or demissao=0) and (direitosenha is not null)";
}

// Names ticked by sector replace the names ticked one by one; only names of the list count.
QStringList AcompanhantesEscolhidos(Connection& conexao, const QStringList& nomes, const QStringList& setores,
                                    const QStringList& lista)
{
    // Without a sector the names pass as given, with no check against `lista`.
    if (setores.isEmpty())
        return nomes;
    QStringList escolhidos;
    for (const QString& setor : setores)
        for (const auto& l : conexao.query(ApelidosDoSetor(setor)).rows) {
            const QString apelido = TextoAtividade(l[0]);
            // An empty `lista` restricts nothing. A nickname that comes back twice, from two
            // sectors or two rows, is taken once.
            if ((lista.isEmpty() || lista.contains(apelido)) && !escolhidos.contains(apelido))
                escolhidos << apelido;
        }
    return escolhidos;
}

} // namespace

// Returns empty when the counter gives no positive value or when 1000 numbers in a row are taken;
// IncluirAtividade turns that into a refusal.
QString ProximoNumeroAtividade(Connection& conexao, const QDate& hoje)
{
    // "AT-" + the shared counter in 8 digits + "/" + the year's two digits; a number still open or
    // archived (an older counter that restarted) is skipped.
    for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        // The limit is the largest value that fits the 8 digits, which keeps the number at 14
        // characters, the length NumeroDoNo cuts out of a node's text.
        const qint64 valor = AvancarContador(conexao, "Dolmex", {}, {.limite = 99999999});
        if (valor <= 0)
            return {};
        // The value 123 in 2025 gives "AT-00000123/25". The year is padded as well, so 2007 ends
        // in "07".
        const QString numero = "AT-" + QString("%1").arg(valor, 8, 10, QChar('0')) + "/" +
                               QString::number(hoje.year() % 100).rightJustified(2, '0');
        const QString q = ColocarAspas(numero);
        if (PrimeiroValorOrganizador(conexao, "select numero from atendcli where numero=" + q +
                                                  " union select numero from concluid where numero=" + q +
                                                  " limit 0,1")
                .isEmpty())
            return numero;
    }
    return {};
}

QString NoAtividade::texto(const QDateTime& agora) const
{
    // The time counted runs from the start until now; an activity without a start shows zero.
    // NumeroDoNo reads the number back from this text, so the number has to stay whole in it.
    const qint64 segundos = inicio.isValid() ? inicio.secsTo(agora) : 0;
    return numero + " - " + cliente + " ( " + SegundosParaTexto(segundos) + " )";
}

bool EntradaAndamento::criacao(const QString& criador) const
{
    // The creation record is known by its four equal times: IncluirAtividade and GravarAtividade
    // write one and the same moment in them. An entry whose times differ, even by a second, is an
    // ordinary one.
    return atendente == criador && inicio.isValid() && inicio == lido && lido == ciente && ciente == fim;
}

bool UsuarioLogadoSupervisor(Connection& conexao)
{
    return MaiusculasSql(PrimeiroValorOrganizador(conexao, SqlUsuarioLogado("tipousuario")).trimmed()) ==
           "SUPERVISOR";
}

// Builds the lists the screens offer. `nomes` holds the staff present today, `inclusao` the same
// names plus the user, and `setores` the sectors of the staff selected, present or not.
EquipeOrganizador CarregarEquipeOrganizador(Connection& conexao, const QString& usuario, const QDate& hoje)
{
    EquipeOrganizador equipe;
    const ResultSet r =
        conexao.query("select apelido,feriasinicio,feriasfim,setor from vendedor where apelido not like "
                      "'DOLMEX%' and (demissao is null or demissao=0) and (direitosenha is not null)");
    for (const auto& l : r.rows) {
        const QString setor = TextoAtividade(l[3]).trimmed();
        // Collected before the vacation test, so a sector whose staff are all away today is still
        // listed.
        if (!setor.isEmpty() && !equipe.setores.contains(setor))
            equipe.setores << setor;
        const QDate inicio = DataHoraAtividade(l[1]).date();
        const QDate fim = DataHoraAtividade(l[2]).date();
        // Both ends count as vacation: from the 10th to the 20th the person is left out on the
        // 10th and on the 20th, and is back on the 21st. With either date missing there is no
        // vacation.
        if (inicio.isValid() && fim.isValid() && fim >= hoje && inicio <= hoje)
            continue; // on vacation today
        equipe.nomes << TextoAtividade(l[0]);
    }
    equipe.nomes.sort(Qt::CaseInsensitive);
    equipe.inclusao = equipe.nomes;
    // The user can be offered here even when the loop left him out, on vacation for instance. He
    // is appended at the end, hence the second sort.
    if (!usuario.isEmpty() && !equipe.inclusao.contains(usuario)) {
        equipe.inclusao << usuario;
        equipe.inclusao.sort(Qt::CaseInsensitive);
    }
    equipe.setores.sort(Qt::CaseInsensitive);
    return equipe;
}

namespace {

QString SetorDoResponsavel(Connection& conexao, const QString& responsavel)
{
    return PrimeiroValorOrganizador(
        conexao, "select setor from vendedor where apelido=" + ColocarAspas(responsavel) + " limit 0,1");
}

} // namespace

QString RecusaResponsavelSemSetor(Connection& conexao, const QString& responsavel)
{
    // A nickname that is not found gives an empty sector too, so it is refused with the same
    // message.
    if (!SetorDoResponsavel(conexao, responsavel).trimmed().isEmpty())
        return {};
    return ", o setor do responsável está vazio no arquivo de senhas e direitos do usuário, não será "
           "possível definir [" +
           responsavel + "] como Responsável !!!";
}

// Checks the form, draws the number, then writes the activity and its entries in one unit of work.
// The first failing check decides the message and the field to go back to. Five of the fields are
// required just when the screen shows them, while the description and the responsible are required
// in any case.
ResultadoAtividade IncluirAtividade(Connection& conexao, const NovaAtividade& nova, const QString& usuario,
                                    const QDateTime& agora, bool replicarPrazo,
                                    const VisibilidadeInclusao& visivel)
{
    using Campo = ResultadoAtividade::Campo;
    if (visivel.contato && nova.contato.trimmed().isEmpty())
        return {", Nome do Contato não pode ficar em branco !!!", {}, Campo::Contato};
    if (visivel.prioridade && nova.prioridade.trimmed().isEmpty())
        return {", Prioridade não pode ficar em branco !!!", {}, Campo::Prioridade};
    if (visivel.assunto && nova.assunto.trimmed().isEmpty())
        return {", Assunto não pode ficar em branco !!!", {}, Campo::Assunto};
    if (visivel.atividade && nova.resumoProblema.trimmed().isEmpty())
        return {", Atividade não pode ficar em branco !!!", {}, Campo::Atividade};
    if (visivel.prazo && !nova.prazo.isValid())
        return {" a data do Prazo está Incorreta, por favor Verifique.", {}, Campo::Prazo};
    if (nova.problema.trimmed().isEmpty())
        return {", Descrição da Atividade não pode ficar em branco !!!", {}, Campo::Descricao};
    if (nova.responsavel.trimmed().isEmpty())
        return {", Responsável não pode ficar em branco !!!", {}, Campo::Responsavel};
    if (const QString recusa = RecusaResponsavelSemSetor(conexao, nova.responsavel); !recusa.isEmpty())
        return {recusa, {}, Campo::Responsavel};
    // The activity is stored under the responsible's sector, and that is what
    // MontarArvoreAtividade groups by.
    const QString setorResponsavel = SetorDoResponsavel(conexao, nova.responsavel);

    // Drawn after the checks of the form, so a refused form uses up no number.
    const QString numero = ProximoNumeroAtividade(conexao, agora.date());
    if (numero.isEmpty())
        return {", não foi possível numerar a Atividade !!!", {}};

    // The creator is the logged-in user: his own row, by his code (a nickname may be two people's).
    QString empresa = PrimeiroValorOrganizador(conexao, SqlUsuarioLogado("setor"));
    if (empresa.trimmed().isEmpty())
        empresa = EmpresaUsuario;
    // One text of the present moment serves every row written below. EntradaAndamento::criacao
    // compares the times for equality, so asking the clock again for each column would break it.
    const QString a = DataHoraSqlOrganizador(agora);
    const QString prazo = DataHoraSqlOrganizador(nova.prazo);
    // Applies to the entries of the responsible and the followers: they get the deadline or the
    // literal null. The creator's entry takes the deadline either way.
    const QString prazoEntradas = replicarPrazo ? prazo : QString("null");
    RunInTransaction(conexao, [&] {
        // The first 17 columns match the quoted list one by one, with {} for those left empty. The
        // last five (start, deadline, forecast, notice count and total) are added after it without
        // quotes. The contact is cut to 40 characters, and the total goes with a decimal point and
        // 4 places.
        conexao.execute(
            "insert into atendcli "
            "(Numero,setor,Empresa,Privado,Atendente,cliente,contato,sistema,assunto,perfil,versao,"
            "prioridade,responsavel,resumoproblema,problema,situacao,Objeto,Inicio,PrazoConclusao,"
            "Previsaoconclusao,"
            "cobradodolmex,total) values (" +
            ListaAspas({numero,
                        setorResponsavel,
                        empresa,
                        nova.privado ? "T" : "F",
                        usuario,
                        nova.cliente,
                        nova.contato.left(40),
                        {},
                        nova.assunto,
                        {},
                        {},
                        nova.prioridade,
                        nova.responsavel,
                        nova.resumoProblema,
                        TirarCaracteresSql(nova.problema.trimmed()),
                        {},
                        nova.documento}) +
            "," + a + "," + prazo + "," + a + ",1," + QString::number(nova.total, 'f', 4) + ")");
        // The creator's entry is born concluded, with the same moment in its four times. It
        // therefore does not hold back the archiving, and criacao recognises it.
        conexao.execute(
            "insert into andamat (Atendente,Inicio,Lido,ciente,Fim,prazo,Andamento,Numero,tipo) values (" +
            ColocarAspas(usuario) + "," + a + "," + a + "," + a + "," + a + "," + prazo + "," +
            ColocarAspas("<- Criador -> " + kCrLf) + "," + ColocarAspas(numero) + ",'R')");
        // Entries made here have a start but no `lido`, `ciente` or `fim`: they are unread for the
        // person and keep the activity open until concluded.
        auto entrada = [&](const QString& pessoa, const QString& marca, const QString& tipo) {
            conexao.execute("insert into andamat (Atendente,Inicio,prazo,Andamento,Numero,tipo) values (" +
                            ColocarAspas(pessoa) + "," + a + "," + prazoEntradas + "," +
                            ColocarAspas(marca + kCrLf) + "," + ColocarAspas(numero) + "," +
                            ColocarAspas(tipo) + ")");
        };
        // Written even when the responsible is the creator, who then has two entries, the
        // concluded creation record and this open one. EntradaDaPessoa picks the open one.
        entrada(nova.responsavel, "<- Responsável Atenção -> ", "S");
        // A sector ticks only the staff the name list offers: not those on vacation today, nor the
        // automatic senders.
        const QStringList lista = CarregarEquipeOrganizador(conexao, usuario, agora.date()).inclusao;
        // The responsible already has his entry, so he is skipped when he is also among the
        // followers.
        for (const QString& pessoa :
             AcompanhantesEscolhidos(conexao, nova.acompanhantes, nova.setores, lista))
            if (pessoa != nova.responsavel)
                entrada(pessoa, "<- Acompanhe -> ", "A");
    });
    return {{}, numero};
}

// Builds what follows "from <table> " in the tree's query, together with two texts for the user:
// `descricao` with the full labels and `resumo` with the short ones. The clause is empty, starts
// with " where", starts with " inner join" and carries its own `where`, or is just the ordering.
// MontarArvoreAtividade pastes it in as it is.
CondicaoAtividade MontarFiltroAtividade(const FiltroAtividade& f, const TabelasAtividade& tabelas,
                                        const QString& usuario, bool supervisor, const QDateTime& agora)
{
    const QString& T = tabelas.atividade;
    const QString& E = tabelas.andamento;
    const QString u = ColocarAspas(usuario);
    CondicaoAtividade c;
    QString condicao;
    // A private activity shows only to its creator and its responsible; null, empty and 'F' count
    // as public. `Atendente` carries the table's name because the entry table has a column of the
    // same name, and the join would make it ambiguous.
    const QString privacidade = "(Privado is null or Privado='' or Privado='F' or (Privado='T' and (" + T +
                                ".Atendente=" + u + " or Responsavel=" + u + ")))";
    // Adds one condition and its two texts together, so the clause and what the user reads about
    // it stay in step. The " and " goes in only between conditions.
    auto junta = [&](const QString& parte, const QString& descricao, const QString& resumo) {
        if (!condicao.isEmpty())
            condicao += " and ";
        condicao += parte;
        c.descricao += descricao;
        c.resumo += resumo;
    };
    // A blank value adds no condition. Others match from the start of the column: "MAR" finds
    // "MARTE" but not "OMAR". With `emQualquerParte`, used for the number, "123" finds
    // "AT-00000123/25".
    auto texto = [&](const QString& valor, const QString& coluna, const QString& rotulo, const QString& curto,
                     bool emQualquerParte = false) {
        if (valor.trimmed().isEmpty())
            return;
        junta(coluna + " like " + ColocarAspas((emQualquerParte ? "%" : "") + valor + "%"),
              "[" + rotulo + " = " + valor + "]", " (" + curto + "=" + valor + ")");
    };
    // The hour makes both ends of a period count whole: the first day from 00:00:00, the last up
    // to 23:59:59. An invalid date adds no condition.
    auto data = [&](const QDate& d, const QString& coluna, const QString& op, const QString& hora,
                    const QString& rotulo, const QString& curto) {
        if (!d.isValid())
            return;
        const QString v = d.toString("dd/MM/yyyy");
        junta(coluna + op + "'" + d.toString("yyyy-MM-dd") + " " + hora + "'",
              "[" + rotulo + " " + op + " " + v + "]", " (" + curto + op + v + ")");
    };
    texto(f.cliente, "Cliente", "Cliente", "Cliente");
    texto(f.contato, "Contato", "Contato", "Contato");
    texto(f.documento, "objeto", "Documento", "Documento");
    texto(f.prioridade, "prioridade", "Prioridade", "Prioridade");
    // The version is compared whole, unlike the texts above, so "1.2" does not bring "1.20".
    if (!f.versao.trimmed().isEmpty())
        junta("Versao=" + ColocarAspas(f.versao), "[Versão = " + f.versao + "]",
              " (Versão=" + f.versao + ")");
    texto(f.numero, T + ".Numero", "Número", "Número", true);
    texto(f.criador, T + ".Atendente", "Criador", "Criador");
    // A text that is not a whole number converts to 0, so the condition then asks for zero or more
    // notices.
    if (!f.avisos.trimmed().isEmpty())
        junta(T + ".cobradodolmex>=" + QString::number(f.avisos.trimmed().toLongLong()),
              "[Avisos >= " + f.avisos + "]", " (Avisos=" + f.avisos + ")");
    texto(f.responsavel, "Responsavel", "Responsável", "Responsável");
    texto(f.resumoProblema, "ResumoProblema", "Atividade", "Atividade");
    texto(f.assunto, "Assunto", "Assunto", "Assunto");
    texto(f.sistema, "Sistema", "Sistema", "Sistema");
    data(f.inicioAbertura, T + ".Inicio", ">=", "00:00:00", "Abertura", "Abertura");
    data(f.fimAbertura, T + ".Inicio", "<=", "23:59:59", "Abertura", "Abertura");
    data(f.inicioConclusao, T + ".fim", ">=", "00:00:00", "Conclusão", "Conclusão");
    data(f.fimConclusao, T + ".fim", "<=", "23:59:59", "Conclusão", "Conclusão");
    data(f.inicioPrazo, T + ".prazoconclusao", ">=", "00:00:00", "Prazo", "Prazo");
    data(f.fimPrazo, T + ".prazoconclusao", "<=", "23:59:59", "Prazo", "Prazo");
    texto(f.setor, T + ".setor", "Setor", "Setor");
    texto(f.empresa, "empresa", "Empresa", "Empresa");
    if (f.atraso)
        junta("prazoconclusao<" + DataHoraSqlOrganizador(agora), "[Atrasado]", " (Atrasado)");
    if (f.naoConcluido)
        junta("(" + T + ".fim='' or " + T + ".fim is null)", "[Não Concluído]", " (Não Concluído)");

    using A = FiltroAtividade::Andamento;
    QString juncao;
    bool privacidadeNaJuncao = false; // the person filter carries its own privacy condition
    // An activity already returned to the customer that has an entry read but not concluded, which
    // is what still keeps ArquivarSeConcluida from moving it. The link by number is part of the
    // text because the person's join below does not have one.
    const QString pendente = T + ".retornocliente is not null and " + T + ".retornocliente<>'' and " + T +
                             ".numero=" + E + ".numero and " + E + ".lido is not null and (" + E +
                             ".fim is null or " + E + ".fim='')";
    // The join ties the entries to the person alone, so each state below must add the equality of
    // the numbers. Without it an activity would pair with entries of the person that belong to
    // other activities.
    if (!f.acompanhamento.trimmed().isEmpty()) {
        const QString p = f.acompanhamento;
        const QString J = " inner join " + E + " on " + E + ".atendente=" + ColocarAspas(p);
        // Wider than `privacidade`: an entry on a private activity also lets its owner see it. As
        // the join keeps just the entries of the person asked for, that part can hold only when
        // this person is the user.
        const QString pv = "(Privado is null or Privado='' or Privado='F' or (Privado='T' and (" + T +
                           ".Atendente=" + u + " or Responsavel=" + u + " or " + E + ".Atendente=" + u +
                           ")))";
        auto comEntrada = [&](const QString& estado, const QString& descricao) {
            juncao = J + " where (" + T + ".numero=" + E + ".numero and " + E + "." + estado + ")";
            if (!supervisor)
                juncao += " and " + pv;
            c.descricao += "[" + descricao + " = " + p + "]";
        };
        // The states of open entries (not concluded, not seen, not acknowledged) act in the open
        // view; in the archive they add no join.
        const bool aberta = !tabelas.arquivo();
        privacidadeNaJuncao = !supervisor || f.andamento == A::Nenhum;
        if (aberta && f.andamento == A::NaoConcluido)
            comEntrada("fim is null", "Acompanhamento não concluído");
        else if (aberta && f.andamento == A::NaoVisto)
            comEntrada("lido is null", "Acompanhamento não visto");
        else if (aberta && f.andamento == A::NaoCiente)
            comEntrada("ciente is null", "Acompanhamento não ciente");
        else if (f.andamento == A::Concluido)
            comEntrada("fim is not null", "Acompanhamento concluído");
        else if (f.andamento == A::PendenteConclusao) {
            juncao = J + " where " + pendente + (supervisor ? QString() : " and " + privacidade);
            c.descricao += "[Acompanhamento Pendente Concluir = " + p + "]";
        } else if (f.andamento == A::Nenhum) {
            // With no state chosen the privacy condition is part of the join for a supervisor too,
            // unlike the cases above.
            juncao = J + " where (" + T + ".numero=" + E + ".numero) and " + pv;
            c.descricao += "[Acompanhamento Pendente Concluir = " + p + "][Responsável  = " + p + "]";
        }
        // The alert period narrows the states that select by a time of the person's entry; the
        // pending one and the choice of no state leave it out.
        const bool comAlerta = f.andamento == A::Concluido ||
                               (aberta && (f.andamento == A::NaoConcluido || f.andamento == A::NaoVisto ||
                                           f.andamento == A::NaoCiente));
        if (comAlerta && !juncao.isEmpty()) {
            if (f.inicioAlerta.isValid())
                juncao += " and " + E + ".alerta>=" + DataHoraSqlOrganizador(f.inicioAlerta);
            if (f.fimAlerta.isValid()) {
                const QString v = f.fimAlerta.toString("dd/MM/yyyy hh:mm");
                juncao += " and " + E + ".alerta<=" + DataHoraSqlOrganizador(f.fimAlerta);
                c.descricao += "[Alerta<=" + v + "]";
                c.resumo += " (Alerta<=" + v + ")";
            }
        }
    } else if (!tabelas.arquivo() && f.andamento != A::Nenhum && f.andamento != A::NaoConcluido) {
        // Without a person the entries are joined by the activity's number alone. No state and
        // "not concluded" add no join in this branch, and neither does the archive.
        const QString J0 = " inner join " + E + " on " + E + ".numero=" + T + ".numero where ";
        if (f.andamento == A::NaoVisto) {
            juncao = J0 + "(" + E + ".lido is null)";
            c.resumo += " (Não Visto)";
            c.descricao += "[Não visto]";
        } else if (f.andamento == A::Concluido) {
            juncao = J0 + "(" + E + ".fim is not null)";
            c.resumo += " (Concluído)";
            c.descricao += "[Concluído]";
        } else if (f.andamento == A::NaoCiente) {
            juncao = J0 + "(" + E + ".ciente is null)";
            c.resumo += " (Não Ciente)";
            c.descricao += "[Não Ciente]";
        } else {
            juncao = J0 + pendente;
            c.descricao += "[Pendente Concluir]";
        }
    }
    // A person filter whose state acts only in the open view adds no join in the archive: the
    // privacy condition then stands in the clause itself, as without a person.
    if (juncao.isEmpty())
        privacidadeNaJuncao = false;
    if (!supervisor && !privacidadeNaJuncao)
        condicao = condicao.isEmpty() ? privacidade : privacidade + " and " + condicao;
    // A listing joined with entries holds one row per entry: the distinct of the tree folds them.
    const QString limite =
        f.exibir50 ? " order by " + T + ".inicio desc limit 0,50" : " order by " + T + ".inicio desc";
    // A joined listing already has its `where`, so the other conditions go on with "and". The
    // ordering matters to the query when the 50 newest are taken; the tree sorts its nodes itself,
    // so a clause without it still shows in order.
    if (!juncao.isEmpty())
        c.condicao = juncao + (condicao.isEmpty() ? QString() : " and " + condicao) +
                     (f.exibir50 || !condicao.isEmpty() ? limite : QString());
    else if (!condicao.isEmpty())
        c.condicao = " where " + condicao + limite;
    else
        c.condicao = f.exibir50 ? limite : QString();
    return c;
}

QString NumeroDoNo(const QString& texto)
{
    // Takes the 14 characters from "AT-" on: "AT-00000123/25 - Loja ( ... )" gives
    // "AT-00000123/25". A text without "AT-", or one with "PL-" anywhere, gives empty, which
    // RecusaExcluirAtividade uses to tell that no activity is in focus.
    const int i = texto.indexOf("AT-");
    if (i < 0 || texto.contains("PL-"))
        return {};
    return texto.mid(i, 14);
}

// Reads the activities the clause selects and groups them by sector: the late ones first, newest
// on top, then the responsibles in alphabetical order, each with his activities from the oldest
// on. A late activity shows in both places but counts once in the sector's `qtde`.
ArvoreAtividade MontarArvoreAtividade(Connection& conexao, const TabelasAtividade& tabelas,
                                      const QString& condicao, const QDateTime& agora,
                                      const QList<qint64>& mantidas)
{
    const QString& T = tabelas.atividade;
    // Read by position below, from the sector at 0 to the customer at 8. `distinct` needs this
    // list free of entry columns, or a joined activity would come back once for each of its
    // entries.
    const QString colunas = "select distinct " + T + ".setor," + T + ".recno," + T + ".fim," + T +
                            ".responsavel," + T + ".numero," + T + ".inicio," + T + ".privado," + T +
                            ".prazoconclusao," + T + ".cliente from " + T + " ";
    ResultSet r = conexao.query(colunas + condicao);
    // The activities kept listed come after the clause's own rows, once each.
    if (!mantidas.isEmpty()) {
        QStringList recnos;
        for (const qint64 recno : mantidas)
            recnos << QString::number(recno);
        const ResultSet extra =
            conexao.query(colunas + "where " + T + ".recno in (" + recnos.join(',') + ")");
        r.rows.insert(r.rows.end(), extra.rows.begin(), extra.rows.end());
    }
    struct Linha
    {
        // One activity with what the grouping needs, beside the node that is copied into the tree.
        // The icon is set on the copy, since it depends on where the node goes.
        QString setor, responsavel;
        NoAtividade no;
        QDateTime prazo;
        bool concluida = false, privada = false;
    };
    QList<Linha> linhas;
    QSet<qint64> vistos;
    for (const auto& l : r.rows) {
        const qint64 recno = TextoAtividade(l[1]).toLongLong();
        // An activity may come from both queries, and `distinct` acts within one of them. The
        // first occurrence stays.
        if (vistos.contains(recno))
            continue;
        vistos.insert(recno);
        Linha x;
        x.setor = TextoAtividade(l[0]);
        x.concluida = DataHoraAtividade(l[2]).isValid();
        x.responsavel = TextoAtividade(l[3]);
        x.no.numero = TextoAtividade(l[4]);
        x.no.inicio = DataHoraAtividade(l[5]);
        x.privada = TextoAtividade(l[6]) == "T";
        x.prazo = DataHoraAtividade(l[7]);
        x.no.cliente = PrimeiraMaiuscula(TextoAtividade(l[8]));
        linhas << x;
    }
    ArvoreAtividade arvore;
    arvore.total = int(linhas.size());
    QStringList setores;
    QMap<QString, QString> setorDoResponsavel; // one row per responsible, with the sector of one of his rows
    for (const Linha& x : linhas) {
        if (!setores.contains(x.setor))
            setores << x.setor;
        // The first row met decides where the responsible appears, and his activities all go with
        // him. With two in sector A and then one in B he is listed under A with 3, while the
        // sectors count 2 and 1 by the activities' own sector.
        if (!setorDoResponsavel.contains(x.responsavel))
            setorDoResponsavel.insert(x.responsavel, x.setor);
    }
    setores.sort();
    // The order of the tests is the priority of the icon: private (8) hides concluded (9), which
    // hides late (7); the rest get 6.
    auto imagem = [&](const Linha& x, bool atrasada) {
        if (x.privada)
            return 8;
        if (x.concluida)
            return 9;
        return atrasada ? 7 : 6;
    };
    for (const QString& setor : setores) {
        SetorArvore s;
        s.setor = setor;
        QList<Linha> atrasadas;
        for (const Linha& x : linhas) {
            if (x.setor != setor)
                continue;
            ++s.qtde;
            if (x.prazo.isValid() && x.prazo < agora)
                atrasadas << x;
        }
        // Newest first here, oldest first under the responsible. The sorts are stable, so
        // activities with the same start keep the order of the query.
        std::stable_sort(atrasadas.begin(), atrasadas.end(),
                         [](const Linha& a, const Linha& b) { return a.no.inicio > b.no.inicio; });
        for (const Linha& x : atrasadas) {
            NoAtividade no = x.no;
            no.imagem = imagem(x, true);
            s.atrasadas << no;
        }
        QStringList responsaveis;
        for (auto i = setorDoResponsavel.cbegin(); i != setorDoResponsavel.cend(); ++i)
            if (i.value() == setor)
                responsaveis << i.key();
        responsaveis.sort();
        for (const QString& nome : responsaveis) {
            ResponsavelArvore resp;
            resp.nome = PrimeiraMaiuscula(nome);
            QList<Linha> deles;
            for (const Linha& x : linhas)
                if (x.responsavel == nome)
                    deles << x;
            std::stable_sort(deles.begin(), deles.end(),
                             [](const Linha& a, const Linha& b) { return a.no.inicio < b.no.inicio; });
            for (const Linha& x : deles) {
                NoAtividade no = x.no;
                // The same deadline test as in the sector's list, so an activity gets the same
                // icon in both places. One without a deadline is not late.
                no.imagem = imagem(x, x.prazo.isValid() && x.prazo < agora);
                resp.atividades << no;
            }
            resp.qtde = int(resp.atividades.size());
            s.responsaveis << resp;
        }
        arvore.setores << s;
    }
    return arvore;
}

QList<EntradaAndamento> EntradasDaAtividade(Connection& conexao, const TabelasAtividade& tabelas,
                                            const QString& numero, const QString& ordem)
{
    // A column name cannot be quoted like a value, so only these names reach the statement;
    // another text falls back to `lido`, which in MySQL brings the unread entries first. `recno`
    // settles ties, so equal times keep a fixed order.
    static const QStringList ordens = {"atendente", "inicio", "lido", "ciente", "fim", "alerta", "prazo"};
    const QString o = ordens.contains(ordem.toLower()) ? ordem.toLower() : QString("lido");
    QList<EntradaAndamento> entradas;
    for (const auto& l : conexao
                             .query("select " + kColunasEntrada + " from " + tabelas.andamento +
                                    " where Numero=" + ColocarAspas(numero) + " order by " + o + ",recno")
                             .rows)
        entradas << EntradaDaLinha(l);
    return entradas;
}

// An unknown number gives a default-built Atividade instead of an error. ArquivarSeConcluida tells
// that case by the empty `recno`.
Atividade LerAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero)
{
    Atividade a;
    const ResultSet r =
        conexao.query("select "
                      "recno,numero,cliente,contato,prioridade,assunto,resumoproblema,atendente,responsavel,"
                      "setor,objeto,problema,"
                      "solucao,privado,total,inicio,prazoconclusao,fim,retornocliente,empresa,alerta from " +
                      tabelas.atividade + " where numero=" + ColocarAspas(numero) + " limit 0,1");
    if (r.rows.empty())
        return a;
    // The positions follow the select above, from `recno` at 0 to `alerta` at 20. A column added
    // in the middle shifts those after it.
    const auto& l = r.rows.front();
    a.recno = TextoAtividade(l[0]).toLongLong();
    a.numero = TextoAtividade(l[1]);
    a.cliente = TextoAtividade(l[2]);
    a.contato = TextoAtividade(l[3]);
    a.prioridade = TextoAtividade(l[4]);
    a.assunto = TextoAtividade(l[5]);
    a.resumoProblema = TextoAtividade(l[6]);
    a.atendente = TextoAtividade(l[7]);
    a.responsavel = TextoAtividade(l[8]);
    a.setor = TextoAtividade(l[9]);
    a.objeto = TextoAtividade(l[10]);
    a.problema = TextoBlobOrganizador(l[11]);
    a.solucao = TextoBlobOrganizador(l[12]);
    a.privado = TextoAtividade(l[13]) == "T";
    a.total = TextoAtividade(l[14]).toDouble();
    a.inicio = DataHoraAtividade(l[15]);
    a.prazo = DataHoraAtividade(l[16]);
    a.fim = DataHoraAtividade(l[17]);
    a.retornoCliente = DataHoraAtividade(l[18]);
    a.empresa = TextoAtividade(l[19]);
    a.alerta = DataHoraAtividade(l[20]);
    return a;
}

// Marks the entry as read, once and by its owner alone. True means that this call wrote the mark;
// an entry that is gone, already read or someone else's gives false.
bool MarcarVisto(Connection& conexao, qint64 recnoEntrada, const QString& usuario, const QDateTime& agora)
{
    return RunInTransaction(conexao, [&] {
        // Read under the lock in the same unit of work as the write, so with two windows opening
        // the entry at once the second finds `lido` filled and adds no second note.
        const auto e = EntradaPorRecno(conexao, recnoEntrada);
        if (!e || e->lido.isValid() || !MesmoApelido(e->atendente, usuario))
            return false;
        const QString bloco = "-- Visto --> " + usuario + " - " + AgoraTexto(agora) + ")";
        GravarTextoEntrada(conexao, e->recno, AnexarBloco(e->andamento, bloco),
                           ",lido=" + DataHoraSqlOrganizador(agora));
        return true;
    });
}

// Puts the comment in the entry chosen, which becomes pending again, and in the user's own. If the
// chosen entry is gone, neither is written.
void ComentarAndamento(Connection& conexao, const QString& numero, qint64 recnoEntrada,
                       const QString& usuario, const QString& texto, const QDateTime& novoPrazo,
                       const QDateTime& agora)
{
    const QString limpo = LimparTextoAtividade(texto);
    RunInTransaction(conexao, [&] {
        const auto e = EntradaPorRecno(conexao, recnoEntrada);
        if (!e)
            return;
        // The commented entry shows as unread again, and with `fim` empty it holds back the
        // archiving until it is concluded once more.
        QString extra = ",lido=null,ciente=null,fim=null";
        // The start moves to now only if the entry had been read; an unread one keeps counting
        // from its original start.
        if (e->lido.isValid())
            extra += ",inicio=" + DataHoraSqlOrganizador(agora);
        if (novoPrazo.isValid())
            extra += ",prazo=" + DataHoraSqlOrganizador(novoPrazo);
        GravarTextoEntrada(conexao, e->recno,
                           AnexarBloco(e->andamento, BlocoComentario(usuario, agora, limpo)), extra);
        ComentarNaPropriaEntrada(conexao, numero, usuario, limpo, agora);
    });
}

// Adds the text to the activity's description and to the progress of its entries, those of the
// user included.
void ComplementarAtividade(Connection& conexao, const QString& numero, const QString& usuario,
                           const QString& texto, const QDateTime& novoPrazo, const QDateTime& agora)
{
    const QString bloco = kCrLf + " <- Complemento -> " + usuario + " - " + AgoraTexto(agora) + ")" + kCrLf +
                          LimparTextoAtividade(texto);
    const AlertaAberto gravando("Gravando Registro");
    RunInTransaction(conexao, [&] {
        // Appended inside the database, not read and rewritten, so text another workstation added
        // is not overwritten. The coalesce is needed because concat with a null gives null and the
        // text would be lost.
        conexao.execute("update atendcli set problema=concat(coalesce(problema,'')," +
                        ColocarAspas(kCrLf + bloco) + ") where numero=" + ColocarAspas(numero));
        // The entries become unread for everyone, but `fim` is left as it is: a concluded entry
        // stays concluded and does not hold back the archiving.
        conexao.execute("update andamat set ciente=null,lido=null,Andamento=concat(coalesce(Andamento,'')," +
                        ColocarAspas(bloco) + ") where numero=" + ColocarAspas(numero));
        // The box used to be shown and then dropped: a typed deadline was lost without a word.
        if (novoPrazo.isValid())
            conexao.execute("update andamat set prazo=" + DataHoraSqlOrganizador(novoPrazo) +
                            " where numero=" + ColocarAspas(numero) +
                            " and atendente=" + ColocarAspas(usuario));
    });
}

// Hands the activity to a new responsible, to followers, or to both, with the same text. At least
// one person and a text are required. A blank `novoResponsavel` leaves the responsible as he is
// and writes to the followers alone.
QString EncaminharAtividade(Connection& conexao, const QString& numero, const QString& usuario,
                            const QString& novoResponsavel, const QStringList& acompanhantes,
                            const QString& texto, const QDateTime& prazo, const QDateTime& agora)
{
    if (novoResponsavel.trimmed().isEmpty() && acompanhantes.isEmpty())
        return ", defina o Acompanhamento !!!";
    if (texto.trimmed().isEmpty())
        return ", defina o Descrição do Andamento !!!";
    const QString a = DataHoraSqlOrganizador(agora);
    const QString limpo = LimparTextoAtividade(texto);
    const QString origem = "<- Origem -> " + usuario + " - " + AgoraTexto(agora) + ")" + kCrLf;
    // The new responsible's entry is born seen when he is the user, and reactivated once seen; a
    // follower's is born new and reactivated once seen or concluded.
    auto escrever = [&](const QString& pessoa, const QString& marca, bool responsavel) {
        // The lambda returns whether the person already had an entry; the user's own copy below
        // depends on that.
        const QString bloco = origem + marca + kCrLf + limpo;
        const auto e = EntradaDaPessoa(conexao, numero, pessoa);
        if (!e) {
            const bool proprio = responsavel && pessoa == usuario;
            conexao.execute(
                "insert into andamat (Atendente,Inicio,Andamento,prazo,Numero,lido,ciente) values (" +
                ColocarAspas(pessoa) + "," + a + "," + ColocarAspas(bloco) + "," +
                DataHoraSqlOrganizador(prazo) + "," + ColocarAspas(numero) + "," +
                (proprio ? a + "," + a : QString("null,null")) + ")");
            return false;
        }
        QString extra;
        if (e->lido.isValid() || (!responsavel && e->fim.isValid()))
            extra += ",lido=null,ciente=null,fim=null";
        // An existing entry keeps its deadline when none was typed.
        if (prazo.isValid())
            extra += ",prazo=" + DataHoraSqlOrganizador(prazo);
        // The start is filled just when it was empty, so forwarding to someone already involved
        // does not restart his time.
        if (!e->inicio.isValid())
            extra += ",inicio=" + a;
        GravarTextoEntrada(conexao, e->recno, AnexarBloco(e->andamento, kSeparadorAtividade + kCrLf + bloco),
                           extra);
        return true;
    };
    RunInTransaction(conexao, [&] {
        // Read before the changes, since the name of the previous responsible is needed after the
        // new one's entry is written.
        const Atividade atividade = LerAtividade(conexao, TabelasAtividade::Abertas(), numero);
        if (!novoResponsavel.trimmed().isEmpty()) {
            const bool existia = escrever(novoResponsavel, "<- Responsável Atenção -> ", true);
            // The user's own entry gets the text when the new responsible already had an entry, is
            // someone else, and the user is not among the followers. A follower gets it in the
            // loop below and would otherwise have it twice.
            if (existia && novoResponsavel != usuario && !acompanhantes.contains(usuario))
                ComentarNaPropriaEntrada(conexao, numero, usuario, limpo, agora);
            // The previous responsible's share ends: each time filled only where it was empty.
            for (const char* coluna : {"lido", "fim", "ciente"})
                conexao.execute(QString("update andamat set %1=").arg(coluna) + a +
                                " where numero=" + ColocarAspas(numero) +
                                " and atendente=" + ColocarAspas(atividade.responsavel) +
                                QString(" and (%1 is null or %1='')").arg(coluna));
            // A concluded activity keeps its responsible and sector; just the entries change.
            // Otherwise the sector moves with the responsible, so the tree shows the activity
            // under the new one's sector.
            if (atividade.responsavel != novoResponsavel && !atividade.fim.isValid()) {
                const QString setor = PrimeiroValorOrganizador(
                    conexao, "select setor from vendedor where apelido=" + ColocarAspas(novoResponsavel) +
                                 " limit 0,1");
                conexao.execute("update atendcli set responsavel=" + ColocarAspas(novoResponsavel) +
                                ",setor=" + ColocarAspas(setor) + " where numero=" + ColocarAspas(numero));
            }
        }
        // The new responsible is skipped here because his entry was written above with his own
        // mark.
        for (const QString& pessoa : acompanhantes)
            if (pessoa != novoResponsavel)
                escrever(pessoa, "<- Novo Andamento -> ", false);
    });
    return {};
}

// Makes the user the responsible of an activity not concluded. The previous responsible keeps an
// entry with a note of it, and the activity's sector does not change, unlike in a forward.
QString CapturarAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero,
                          const QString& usuario, const QDateTime& agora)
{
    const Atividade atividade = LerAtividade(conexao, tabelas, numero);
    if (atividade.fim.isValid())
        return " não é possível Capturar a Responsabilidade de uma Atividade Concluída !!!";
    if (MesmoApelido(atividade.responsavel, usuario))
        return " você já é Responsavel por essa atividade !!!";
    const QString a = DataHoraSqlOrganizador(agora);
    RunInTransaction(conexao, [&] {
        // In the archive the name alone changes; its entries are left untouched.
        if (tabelas.arquivo()) {
            conexao.execute("update concluid set responsavel=" + ColocarAspas(usuario) +
                            " where numero=" + ColocarAspas(numero));
            return;
        }
        const QString anterior = atividade.responsavel;
        const QString nota = "<- Capturado por " + usuario + " ->";
        // The previous responsible's entry is reopened as unread, so he learns of the capture. It
        // must be concluded again before the activity can be archived.
        if (const auto e = EntradaDaPessoa(conexao, numero, anterior))
            GravarTextoEntrada(conexao, e->recno, AnexarBloco(e->andamento, nota),
                               ",lido=null,fim=null,ciente=null,inicio=" + a);
        else
            conexao.execute("insert into andamat (Atendente,Inicio,Andamento,Numero) values (" +
                            ColocarAspas(anterior) + "," + a + "," + ColocarAspas(nota) + "," +
                            ColocarAspas(numero) + ")");
        conexao.execute("update atendcli set responsavel=" + ColocarAspas(usuario) +
                        " where numero=" + ColocarAspas(numero));
        // The user's entry is open and already read. When it is created here it has no `ciente`,
        // and ConcluirAndamento refuses it until that is given.
        if (const auto e = EntradaDaPessoa(conexao, numero, usuario))
            GravarTextoEntrada(conexao, e->recno, AnexarBloco(e->andamento, "<- Criador Capturado ->"),
                               ",fim=null,inicio=" + a + ",lido=" + a);
        else
            conexao.execute("insert into andamat (Atendente,Inicio,Lido,Andamento,Numero) values (" +
                            ColocarAspas(usuario) + "," + a + "," + a + "," +
                            ColocarAspas("<- Criador Capturado-> ") + "," + ColocarAspas(numero) + ")");
    });
    return {};
}

// Sets the reminder of an entry. Empty means accepted, and also that the entry is gone, when
// nothing is written.
QString DefinirAlerta(Connection& conexao, qint64 recnoEntrada, const QDateTime& alerta,
                      const QDateTime& agora)
{
    const auto e = EntradaPorRecno(conexao, recnoEntrada);
    if (!e)
        return {};
    if (!alerta.isValid())
        return " data hora do alerta não pode ficar em branco !!!";
    if (alerta < agora)
        return " data hora do alerta do andamento não pode ser menor que a data hora atual !!!";
    const QString numero = PrimeiroValorOrganizador(conexao, "select numero from andamat where recno=" +
                                                                 QString::number(e->recno));
    const Atividade atividade = LerAtividade(conexao, TabelasAtividade::Abertas(), numero);
    // The entry's own deadline is the limit, and the activity's counts just when the entry has
    // none. A deadline already past limits nothing: at 10:00, with the deadline at 12:00, an alert
    // for 13:00 is refused, but with the deadline at 09:00 it is accepted.
    if (e->prazo.isValid()) {
        if (e->prazo > agora && alerta > e->prazo)
            return " data hora do alerta do andamento não pode ser maior que o prazo do andamento !!!";
    } else if (atividade.prazo.isValid() && atividade.prazo > agora && alerta > atividade.prazo)
        return " data hora do alerta não pode ser maior que o prazo para solução da atividade !!!";
    // Setting an alert also acknowledges the entry: `ciente` is filled when empty and kept when it
    // already has a time.
    conexao.execute("update andamat set " +
                    (e->ciente.isValid() ? QString() : "ciente=" + DataHoraSqlOrganizador(agora) + ",") +
                    "alerta=" + DataHoraSqlOrganizador(alerta) + " where recno=" + QString::number(e->recno));
    return {};
}

// Moves an activity and its entries to the archive when it has been returned to the customer and
// no entry is open; otherwise it changes nothing and returns false. The callers run it after their
// own updates within their unit of work, so it judges what they have just written.
bool ArquivarSeConcluida(Connection& conexao, const QString& numero, const QDateTime& agora)
{
    if (numero.isEmpty())
        return false;
    bool arquivou = false;
    RunInTransaction(conexao, [&] {
        // Set again inside the block, so a value from an earlier run of it could not remain.
        arquivou = false;
        const Atividade atividade = LerAtividade(conexao, TabelasAtividade::Abertas(), numero);
        // The return to the customer is what archives; the conclusion time is copied as it stands.
        if (!atividade.recno || !atividade.retornoCliente.isValid())
            return;
        // One open entry is enough to keep the activity where it is. An activity with no entries
        // at all passes this test.
        if (!PrimeiroValorOrganizador(conexao,
                                      "select recno from andamat where numero=" + ColocarAspas(numero) +
                                          " and (fim is null or fim='') limit 0,1")
                 .isEmpty())
            return;
        const AlertaAberto arquivando("Arquivando em Concluídos");
        // The activity's own duration text is copied; without one, the time from its start.
        const QString duracao =
            SegundosParaTexto(atividade.inicio.isValid() ? atividade.inicio.secsTo(agora) : 0);
        // The two column lists must match position by position. In the place of `retornocliente`
        // goes the moment of archiving, while `fim` is copied as stored.
        conexao.execute(
            "insert into concluid "
            "(Numero,Empresa,Setor,Atendente,cliente,contato,sistema,versao,prioridade,responsavel,"
            "resumoproblema,problema,situacao,assunto,perfil,privado,Inicio,PrazoConclusao,retornocliente,"
            "fim,"
            "Previsaoconclusao,objeto,solucao,duracao,cobradodolmex,total) select "
            "Numero,Empresa,Setor,Atendente,cliente,"
            "contato,sistema,versao,prioridade,responsavel,resumoproblema,problema,situacao,assunto,perfil,"
            "privado,Inicio,"
            "PrazoConclusao," +
            DataHoraSqlOrganizador(agora) +
            ",fim,Previsaoconclusao,objeto,solucao,coalesce(nullif(trim(duracao),'')," +
            ColocarAspas(duracao) +
            "),cobradodolmex,total from atendcli where numero=" + ColocarAspas(numero));
        // Deleted after the copy, which reads from this same row; the entries below follow the
        // same order. As it is all one unit of work, a failure in between leaves the activity in
        // the open tables.
        conexao.execute("delete from atendcli where numero=" + ColocarAspas(numero));
        conexao.execute(
            "insert into andamhs (Atendente,Inicio,Lido,prazo,Fim,ciente,Andamento,Numero) select Atendente,"
            "Inicio,Lido,prazo,Fim,ciente,Andamento,Numero from andamat where numero=" +
            ColocarAspas(numero));
        conexao.execute("delete from andamat where numero=" + ColocarAspas(numero));
        arquivou = true;
    });
    return arquivou;
}

// Concludes one entry. When it is the responsible's, the activity is concluded with it, with the
// solution and, if given, the return to the customer. The archiving is then tried, since this may
// have been the last open entry.
QString ConcluirAndamento(Connection& conexao, qint64 recnoEntrada, const QString& solucao,
                          const QDateTime& retorno, const QDateTime& agora)
{
    const auto e = EntradaPorRecno(conexao, recnoEntrada);
    if (!e)
        return {};
    if (!e->ciente.isValid())
        return " só pode dar conclusão depois de dar Ciente !!!";
    const QString numero = PrimeiroValorOrganizador(conexao, "select numero from andamat where recno=" +
                                                                 QString::number(e->recno));
    const Atividade atividade = LerAtividade(conexao, TabelasAtividade::Abertas(), numero);
    const bool doResponsavel = e->atendente == atividade.responsavel;
    // The responsible's own conclusion needs the solution; reviewing it once his entry is
    // concluded may leave it empty.
    if (doResponsavel && !e->fim.isValid() && solucao.trimmed().isEmpty())
        return " necessário preencher solução da atividade !!!";
    const QString a = DataHoraSqlOrganizador(agora);
    RunInTransaction(conexao, [&] {
        // Each time is filled only where it is empty, so going over a concluded entry again keeps
        // the original moments.
        for (const char* coluna : {"lido", "ciente", "fim"})
            conexao.execute(QString("update andamat set %1=").arg(coluna) + a + " where recno=" +
                            QString::number(e->recno) + QString(" and (%1 is null or %1='')").arg(coluna));
        // The nested nullif treats an empty or zero `fim` as null, so a conclusion already stored
        // stays and a first one gets the present moment. A follower's conclusion skips this and
        // changes his entry alone.
        if (doResponsavel)
            conexao.execute(
                "update atendcli set solucao=" + ColocarAspas(LimparTextoAtividade(solucao)) +
                ",fim=coalesce(nullif(fim,''),nullif(fim,0)," + a + ")" +
                (retorno.isValid() ? ",retornocliente=" + DataHoraSqlOrganizador(retorno) : QString()) +
                " where numero=" + ColocarAspas(numero));
        ArquivarSeConcluida(conexao, numero, agora);
    });
    return {};
}

// Registers the return to the customer, by the creator, the responsible or a supervisor. The
// solution and the conclusion must already be stored, because the activity is read from the
// database and not from the screen.
QString RetornarAoCliente(Connection& conexao, const QString& numero, const QString& usuario, bool supervisor,
                          const QDateTime& agora)
{
    const Atividade atividade = LerAtividade(conexao, TabelasAtividade::Abertas(), numero);
    // The whole nickname: a user whose name is only part of theirs ("ANA" in "JULIANA") is not one
    // of them.
    if (!supervisor && !MesmoApelido(usuario, atividade.responsavel) &&
        !MesmoApelido(usuario, atividade.atendente))
        return "A Baixa da Atividade só pode ser feita pelo Criador ou Responsável da pendência ou pelo "
               "SUPERVISOR !!!";
    if (atividade.solucao.trimmed().isEmpty())
        return "O Campo de Solução deve ser Preenchido antes da Baixa da Atividade !!!";
    if (!atividade.fim.isValid())
        return "Não é possível Retornar ao cliente sem ter concluído a Atividade !!!";
    RunInTransaction(conexao, [&] {
        // The return is written even when the activity cannot be archived yet. It then stays in
        // the open tables with this time filled, and concluding the last open entry archives it.
        conexao.execute("update atendcli set retornocliente=" + DataHoraSqlOrganizador(agora) +
                        ",problema=concat(coalesce(problema,'')," +
                        ColocarAspas(kCrLf + "[ Retorno Cliente = " + usuario + "]") +
                        ") where numero=" + ColocarAspas(numero));
        ArquivarSeConcluida(conexao, numero, agora);
    });
    return {};
}

namespace {

// With `travar` the row found is locked until the end of the unit of work, so that form belongs
// inside one; without it the answer is just a look at the moment.
bool TemAndamento(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero, bool travar)
{
    return !PrimeiroValorOrganizador(conexao, "select recno from " + tabelas.andamento +
                                                  " where numero=" + ColocarAspas(numero) + " limit 0,1" +
                                                  (travar ? " for update" : ""))
                .isEmpty();
}

const char* const kAndamentoImpedeExclusao =
    ", Não é possível excluir atendimento enquanto houver andamento associado. Verifique !!!";

} // namespace

// Clears the conclusion of the activity alone. Its entries and its return to the customer keep
// their times.
void ReabrirAtividade(Connection& conexao, qint64 recno)
{
    conexao.execute("update atendcli set fim=null where recno=" + ColocarAspas(QString::number(recno)));
}

QString RecusaExcluirAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero)
{
    // NumeroDoNo serves as a test of shape here: a sector, a name or an empty text holds no "AT-"
    // number.
    if (NumeroDoNo(numero).isEmpty())
        return ", Você precisar focar primeiro a Atividade que quer Excluir !!!";
    if (TemAndamento(conexao, tabelas, numero, false))
        return kAndamentoImpedeExclusao;
    return {};
}

// Checks first without a lock, so a refusal opens no unit of work, and again under the lock just
// before deleting. Both checks give the same message.
QString ExcluirAtividade(Connection& conexao, const TabelasAtividade& tabelas, const QString& numero)
{
    const QString antes = RecusaExcluirAtividade(conexao, tabelas, numero);
    if (!antes.isEmpty())
        return antes;
    QString recusa;
    RunInTransaction(conexao, [&] {
        recusa.clear();
        // An entry written elsewhere after the question still keeps the activity.
        if (TemAndamento(conexao, tabelas, numero, true)) {
            recusa = kAndamentoImpedeExclusao;
            return;
        }
        conexao.execute("delete from " + tabelas.atividade + " where numero=" + ColocarAspas(numero));
    });
    return recusa;
}

// Finds the receivables of the activity by customer, company and document. `sql` keeps the query
// whose rows are in `linhas`.
RecebiveisAtividade CarregarRecebiveis(Connection& conexao, const Atividade& atividade)
{
    RecebiveisAtividade r;
    // An empty number would turn the document's pattern into "%", which matches the customer's
    // other documents too.
    if (atividade.numero.isEmpty())
        return r;
    // The document needs only to start with the activity's number, so text added after it still
    // matches. The earliest due date comes first, and AnotarPagamentoNaAtividade relies on that
    // row.
    const QString condicao = " where Cliente=" + ColocarAspas(atividade.cliente) +
                             " and Empresa=" + ColocarAspas(atividade.empresa) + " and Documento like " +
                             ColocarAspas(atividade.numero + "%") + " order by datavencimento,recno";
    // Other functions read these columns by position: 1 is the document and 3 the expected value
    // for the payment's note, 6 the customer for the payment slips.
    const QString colunas =
        "select recno,documento,datavencimento,valorprevisto,datapagamento,valorreal,cliente,numerodocumento,"
        "datadocumento,clienteconta,nf,formapagamento from ";
    r.sql = colunas + "recpag" + condicao;
    r.linhas = conexao.query(r.sql);
    // The history is consulted when `recpag` has nothing, so the two sources do not mix in one
    // result.
    if (r.linhas.rows.empty()) {
        r.sql = colunas + "hstconta" + condicao;
        r.linhas = conexao.query(r.sql);
    }
    return r;
}

BoletosAtividade RecebiveisParaBoleto(Connection& conexao, const RecebiveisAtividade& recebiveis)
{
    BoletosAtividade b;
    for (const auto& l : recebiveis.linhas.rows) {
        const QString cliente = l[6].value_or(QString());
        // A receivable whose customer is not in `cliente` gives no key, just one more in
        // `semCadastro`, so the caller can tell how many were left out.
        if (conexao.query("select recno from cliente where fantasia=" + ColocarAspas(cliente) + " limit 1")
                .rows.empty())
            ++b.semCadastro;
        else
            b.recnos << l[0].value_or(QString());
    }
    return b;
}

void AnotarPagamentoNaAtividade(Connection& conexao, const TabelasAtividade& tabelas,
                                const Atividade& atividade, const RecebiveisAtividade& recebiveis,
                                const QString& usuario)
{
    if (recebiveis.linhas.rows.empty())
        return;
    // One receivable is noted, the first in due date, whatever the number of instalments.
    const auto& primeiro = recebiveis.linhas.rows.front();
    // Written the Brazilian way whatever the system's language: 1234.5 becomes "1.234,50". A null
    // value counts as 0.
    const QString valor =
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(primeiro[3].value_or("0").toDouble(), 'f', 2);
    conexao.execute("update " + tabelas.atividade + " set problema=concat(coalesce(problema,'')," +
                    ColocarAspas(kCrLf + "Pagamento " + primeiro[1].value_or(QString()) + " R$ " + valor +
                                 "  Usuário:" + usuario) +
                    ") where Numero=" + ColocarAspas(atividade.numero));
}

// Payments are generated once per activity: with receivables present the refusal comes first, and
// a zero total is refused next.
QString RecusaPagamento(const Atividade& atividade, bool temRecebiveis)
{
    if (temRecebiveis)
        return " não é possível gerar pagamento pois já existem pagamentos associados a este Atendimento, "
               "para tal é "
               "necessário excluir todos os pagamentos referentes a [" +
               atividade.numero + "] no Módulo Financeiro.";
    if (atividade.total == 0)
        return " não é possível gerar pagamento com Valor zerado !!!";
    return {};
}

RecusaConclusao RecusaConcluirAtividade(Connection& conexao, const Atividade& atividade)
{
    if (atividade.solucao.trimmed().isEmpty())
        return {"Não é possível concluir uma Atividade sem a descrição da Solução  !!!",
                RecusaConclusao::Campo::Solucao};
    // An activity with a value needs a receivable in `recpag` whose document starts with its
    // number; one with a zero total needs none.
    if (atividade.total > 0 &&
        conexao.query("select recno from recpag where documento like " + ColocarAspas(atividade.numero + "%"))
            .rows.empty())
        return {"é necessário lançar o Pagamento antes de concluir a Atividade  !!!",
                RecusaConclusao::Campo::Valor};
    return {};
}

// Customer, contact, priority and total belong to the creator or a supervisor. The right is judged
// by the creator in `original`, and saving with the four unchanged is accepted from anyone.
QString RecusaCamposDoCriador(const Atividade& original, const Atividade& editada, const QString& usuario,
                              bool supervisor)
{
    const bool mudou = editada.cliente != original.cliente || editada.contato != original.contato ||
                       editada.prioridade != original.prioridade || editada.total != original.total;
    if (!mudou || supervisor || MesmoApelido(usuario, original.atendente))
        return {};
    return ", esse campo só pode ser alterado por [" + original.atendente + "] ou por um Supervisor !!!";
}

QString RecusaAlterarNomeAtividade(const Atividade& original, const QString& usuario, bool arquivo)
{
    // The right is consulted just for a user who is neither the creator nor the responsible; those
    // two are judged by whether the activity is archived.
    if (MesmoApelido(usuario, original.atendente) || MesmoApelido(usuario, original.responsavel))
        return arquivo ? ", registros concluídos não podem ser alterados !!!" : QString();
    if (TemDireito("parlenkalteraratividade", false))
        return {};
    return ", esse campo só pode ser alterado pelo Criador, Responsável ou com direitos especiais !!!";
}

// Saves the screen's changes. `original` is the activity before the edit and decides what changed
// and who may change it; `editada` holds the new values. The checks come before the unit of work,
// so a refusal writes nothing.
QString GravarAtividade(Connection& conexao, const TabelasAtividade& tabelas, const Atividade& original,
                        const Atividade& editada, const QString& usuario, bool supervisor,
                        const QDateTime& agora)
{
    // The messages of these two helpers start with a comma, so the nickname is put before them
    // here; the other refusals are whole sentences and go without it.
    if (const QString r = RecusaCamposDoCriador(original, editada, usuario, supervisor); !r.isEmpty())
        return usuario + r;
    if (editada.resumoProblema != original.resumoProblema)
        if (const QString r = RecusaAlterarNomeAtividade(original, usuario, tabelas.arquivo()); !r.isEmpty())
            return usuario + r;
    // A blank priority is accepted; one that is filled must exist in `priori`.
    if (!editada.prioridade.trimmed().isEmpty() &&
        PrimeiroValorOrganizador(conexao, "select recno from priori where prioridade=" +
                                              ColocarAspas(editada.prioridade) + " limit 0,1")
            .isEmpty())
        return "Tipo de Prioridade não Cadastrado !!!";
    // The creator moves the deadline by the calendar; anyone else can only have typed it, which
    // needs the right.
    if (editada.prazo != original.prazo && MaiusculasSql(usuario) != MaiusculasSql(original.atendente) &&
        !TemDireito("parlenkalterarprazo", false))
        return usuario + ", você não tem direito a alterar este campo !!!";
    // The conclusion is checked when the activity passes from open to concluded. Saving one
    // already concluded does not ask for the solution or the payment again.
    if (editada.fim.isValid() && !original.fim.isValid())
        if (const RecusaConclusao r = RecusaConcluirAtividade(conexao, editada); !r.mensagem.isEmpty())
            return r.mensagem;
    const AlertaAberto gravando("Gravando Registro");
    RunInTransaction(conexao, [&] {
        // The row is found by the original number, which the edit does not change. Responsible,
        // sector and privacy are not in the statement, so a difference in them in `editada` is not
        // saved.
        conexao.execute("update " + tabelas.atividade + " set cliente=" + ColocarAspas(editada.cliente) +
                        ",fim=" + DataHoraSqlOrganizador(editada.fim) + ",contato=" +
                        ColocarAspas(editada.contato.left(40)) + ",assunto=" + ColocarAspas(editada.assunto) +
                        ",resumoproblema=" + ColocarAspas(editada.resumoProblema) +
                        ",prioridade=" + ColocarAspas(editada.prioridade) +
                        ",solucao=" + ColocarAspas(LimparTextoAtividade(editada.solucao)) +
                        ",problema=" + ColocarAspas(LimparTextoAtividade(editada.problema)) +
                        ",total=" + ColocarAspas(ValorSql(editada.total)) +
                        ",prazoconclusao=" + DataHoraSqlOrganizador(editada.prazo) +
                        ",alerta=" + DataHoraSqlOrganizador(editada.alerta) +
                        " where numero=" + ColocarAspas(original.numero));
        if (tabelas.arquivo())
            return;
        // Once archived, the activity has left the open tables, and a creation record written
        // after that would be an entry without an activity.
        if (ArquivarSeConcluida(conexao, original.numero, agora))
            return;
        // An open activity left without entries (each removed from the grid) gets its creation
        // record again, all its times now, so it shows as the creator's and stays protected.
        if (!TemAndamento(conexao, tabelas, original.numero, true)) {
            const QString a = DataHoraSqlOrganizador(agora);
            conexao.execute(
                "insert into andamat (Atendente,Inicio,Lido,ciente,Fim,Andamento,Numero,tipo) values (" +
                ColocarAspas(original.atendente) + "," + a + "," + a + "," + a + "," + a + "," +
                ColocarAspas("<- Criação -> " + kCrLf) + "," + ColocarAspas(original.numero) + ",'R')");
        }
    });
    return {};
}

// Applies the same choice as IncluirAtividade, so the same sectors and list give the same names in
// both.
QStringList ApelidosDosSetores(Connection& conexao, const QStringList& setores, const QStringList& lista)
{
    return setores.isEmpty() ? QStringList() : AcompanhantesEscolhidos(conexao, {}, setores, lista);
}

QDateTime PrazoProposto(Connection& conexao, const QString& nomeAtividade, const QDateTime& agora)
{
    bool ok = false;
    const int dias =
        PrimeiroValorOrganizador(conexao, "select prazo from icatividade where nomeatividade=" +
                                              ColocarAspas(nomeAtividade.trimmed()) + " limit 0,1")
            .toInt(&ok);
    // The deadline registered for the kind of activity is in days and keeps the time of day: 3
    // days from Monday 14:00 is Thursday 14:00. A missing, non-numeric, zero or negative value
    // gives a null date, meaning no proposal.
    return ok && dias > 0 ? agora.addDays(dias) : QDateTime();
}

// Gathers what the inclusion screen needs about a name: whether it is a customer, the contact, the
// history, and whether it already has an activity.
ParteDaInclusao ConsultarParteInclusao(Connection& conexao, const QString& parte)
{
    ParteDaInclusao p;
    const ResultSet r = conexao.query("select apelido,fonecomercial,historico from cliente where fantasia=" +
                                      ColocarAspas(parte) + " limit 0,1");
    if (!r.rows.empty()) {
        const auto& l = r.rows.front();
        p.cliente = true;
        // Nickname and phone are joined with "-", which stays even when one or both are empty.
        p.contato = l[0].value_or(QString()) + "-" + l[1].value_or(QString());
        p.historico = TextoBlobOrganizador(l[2]).trimmed();
    }
    // Looked up for names that are not customers too. It counts what is still in `atendcli`, so an
    // activity concluded but not yet archived makes it true.
    p.jaAberta =
        !PrimeiroValorOrganizador(conexao, "select recno from atendcli where cliente=" + ColocarAspas(parte) +
                                               " limit 0,1")
             .isEmpty();
    return p;
}

// Accepts a name found in at least one of the four tables, stopping at the first that has it.
bool ParteCadastrada(Connection& conexao, const QString& parte)
{
    for (const char* tabela : {"cliente", "clipot", "revenda", "fornec"})
        if (!PrimeiroValorOrganizador(conexao, QString("select recno from ") + tabela +
                                                   " where fantasia=" + ColocarAspas(parte) + " limit 0,1")
                 .isEmpty())
            return true;
    return false;
}

QString RecusaParteNaoCadastrada(const QString& parte)
{
    return ", esse nome [" + parte +
           "] não foi encontrado em cliente, cliente potencial, fornecedor e revenda, você pode definir na " +
           "configuração global rede se deve ser obrigatório preencher esse campo exclusivamente com " +
           " clientes cadastrados !!!";
}

// Removes one entry of an open activity. ExcluirAtividade asks for an activity without entries, so
// they are removed one by one before it; if the activity is saved instead with none left,
// GravarAtividade writes its creation record again.
QString ExcluirAndamento(Connection& conexao, const TabelasAtividade& tabelas, const Atividade& atividade,
                         const EntradaAndamento& entrada, const QString& usuario, bool direitoExcluir)
{
    if (tabelas.arquivo())
        return " Atendimentos Concluídos não podem ser alterados !!!";
    const bool envolvido =
        MesmoApelido(usuario, atividade.atendente) || MesmoApelido(usuario, atividade.responsavel);
    // The special right covers concluded entries too. Without it, being the creator or the
    // responsible is enough just while the entry is open.
    if (!direitoExcluir && !(envolvido && !entrada.fim.isValid()))
        return ", só o Criador ou o Responsável podem excluir um acompanhamento em aberto !!!";
    // The number beside the key makes the delete do nothing when the entry belongs to another
    // activity.
    conexao.execute("delete from " + tabelas.andamento +
                    " where recno=" + ColocarAspas(QString::number(entrada.recno)) +
                    " and numero=" + ColocarAspas(atividade.numero));
    return {};
}
