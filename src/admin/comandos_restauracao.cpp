#include "admin/comandos_restauracao.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString FalhaPreparo = "não foi possível preparar a restauração";

// One statement's longest text: the dump writes its rows in statements of about a megabyte.
constexpr qsizetype MaximoComando = 64 * 1024 * 1024;

// Splits the archive's text into statements as the server reads them: quotes, doubled quotes and
// backslash escapes inside texts, comments left out, and the versioned comments ("/*!40101 ...*/")
// read as the statements they hold. Each statement comes back on one line, its spaces outside the
// texts made plain, so the client reads it exactly as it was checked here.
class LeitorComandos
{
public:
    explicit LeitorComandos(QFile& arquivo) : arquivo_(arquivo) {}

    // The next statement into `comando` (empty at the end); false with `erro` when the text is not
    // one the server and the client would read alike.
    bool proximo(QByteArray& comando, QString& erro)
    {
        comando.clear();
        while (true) {
            const int c = ver(0);
            if (c < 0)
                break;
            if (estado_ == Estado::Codigo) {
                if (c == ';') {
                    avancar(1);
                    if (!comando.trimmed().isEmpty())
                        return true;
                    comando.clear();
                    continue;
                }
                if (!lerCodigo(comando, erro))
                    return false;
            } else {
                lerDentro(comando);
            }
            if (comando.size() > MaximoComando) {
                erro = "o arquivo traz um comando grande demais";
                return false;
            }
        }
        if (arquivo_.error() != QFileDevice::NoError) {
            erro = FalhaPreparo + ": " + arquivo_.errorString();
            return false;
        }
        if (estado_ != Estado::Codigo && estado_ != Estado::ComentarioLinha) {
            erro = "o arquivo termina no meio de um comando";
            return false;
        }
        if (versionado_) {
            erro = "o arquivo termina no meio de um comentário";
            return false;
        }
        if (comando.trimmed().isEmpty())
            comando.clear();
        return true;
    }

private:
    enum class Estado { Codigo, Aspas, AspasDuplas, Crase, ComentarioLinha, ComentarioBloco };

    int ver(qsizetype k)
    {
        if (pos_ + k >= bloco_.size() && !fim_) {
            bloco_ = bloco_.mid(pos_);
            pos_ = 0;
            const QByteArray mais = arquivo_.read(1 << 20);
            if (mais.isEmpty())
                fim_ = true;
            bloco_ += mais;
        }
        return pos_ + k < bloco_.size() ? static_cast<unsigned char>(bloco_[pos_ + k]) : -1;
    }
    void avancar(qsizetype n) { pos_ += n; }

    static bool espaco(int c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }

    bool lerCodigo(QByteArray& comando, QString& erro)
    {
        const int c = ver(0);
        if (c == '\'' || c == '"' || c == '`') {
            estado_ = c == '\'' ? Estado::Aspas : c == '"' ? Estado::AspasDuplas : Estado::Crase;
            comando += char(c);
            avancar(1);
        } else if (c == '#' || (c == '-' && ver(1) == '-' && (ver(2) < 0 || espaco(ver(2))))) {
            estado_ = Estado::ComentarioLinha;
            comando += ' ';
            avancar(1);
        } else if (c == '/' && ver(1) == '*') {
            comando += ' ';
            const bool mariadb = ver(2) == 'M' && ver(3) == '!';
            if (ver(2) != '!' && !mariadb) {
                estado_ = Estado::ComentarioBloco;
                avancar(2);
                return true;
            }
            if (versionado_) {
                erro = "o arquivo traz um comentário dentro de outro";
                return false;
            }
            avancar(mariadb ? 4 : 3);
            while (ver(0) >= '0' && ver(0) <= '9')
                avancar(1);
            // The dump's opening line for the client alone, which no server version runs.
            if (ver(0) == '\\' && ver(1) == '-') {
                estado_ = Estado::ComentarioBloco;
                return true;
            }
            versionado_ = true;
        } else if (c == '*' && ver(1) == '/' && versionado_) {
            versionado_ = false;
            comando += ' ';
            avancar(2);
        } else if (c == '\\') {
            // Outside a text a backslash starts one of the client's own commands.
            erro = "o arquivo traz um comando do programa cliente";
            return false;
        } else if (espaco(c)) {
            comando += ' ';
            avancar(1);
        } else if (c < 0x20 || c >= 0x7f) {
            erro = "o arquivo traz um caractere inesperado fora de um texto";
            return false;
        } else {
            comando += char(c);
            avancar(1);
        }
        return true;
    }

    void lerDentro(QByteArray& comando)
    {
        const int c = ver(0);
        switch (estado_) {
        case Estado::ComentarioLinha:
            if (c == '\n')
                estado_ = Estado::Codigo;
            avancar(1);
            return;
        case Estado::ComentarioBloco:
            if (c == '*' && ver(1) == '/') {
                estado_ = Estado::Codigo;
                avancar(2);
            } else {
                avancar(1);
            }
            return;
        default:
            break;
        }
        const char fecho = estado_ == Estado::Aspas ? '\'' : estado_ == Estado::AspasDuplas ? '"' : '`';
        comando += char(c);
        avancar(1);
        if (c == '\\' && estado_ != Estado::Crase) {
            if (ver(0) >= 0) {
                comando += char(ver(0));
                avancar(1);
            }
        } else if (c == fecho) {
            if (ver(0) == fecho) {
                comando += fecho;
                avancar(1);
            } else {
                estado_ = Estado::Codigo;
            }
        }
    }

    QFile& arquivo_;
    QByteArray bloco_;
    qsizetype pos_ = 0;
    bool fim_ = false;
    bool versionado_ = false;
    Estado estado_ = Estado::Codigo;
};

struct Simbolo
{
    enum Tipo { Palavra, Texto, Nome, Sinal } tipo;
    QByteArray texto; // a name without its backquotes; the rest as written
    qsizetype inicio = 0;
    qsizetype fim = 0;
};

bool letraDePalavra(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '@' || c == '.';
}

QList<Simbolo> Simbolos(const QByteArray& comando)
{
    QList<Simbolo> lista;
    qsizetype i = 0;
    const qsizetype n = comando.size();
    while (i < n) {
        const char c = comando[i];
        const qsizetype inicio = i;
        if (c == ' ') {
            ++i;
        } else if (c == '\'' || c == '"' || c == '`') {
            QByteArray dentro;
            ++i;
            while (i < n) {
                if (comando[i] == '\\' && c != '`' && i + 1 < n) {
                    i += 2;
                    continue;
                }
                if (comando[i] == c) {
                    if (i + 1 < n && comando[i + 1] == c) {
                        dentro += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                dentro += comando[i++];
            }
            ++i;
            lista.append({c == '`' ? Simbolo::Nome : Simbolo::Texto,
                          c == '`' ? dentro : comando.mid(inicio, i - inicio), inicio, i});
        } else if (letraDePalavra(c) && c != '.') {
            const bool numero = c >= '0' && c <= '9';
            while (i < n && letraDePalavra(comando[i])) {
                ++i;
                // A number's exponent carries its sign: 1.5e-10.
                if (numero && i < n && (comando[i] == '-' || comando[i] == '+') &&
                    (comando[i - 1] == 'e' || comando[i - 1] == 'E'))
                    ++i;
            }
            lista.append({Simbolo::Palavra, comando.mid(inicio, i - inicio), inicio, i});
        } else {
            ++i;
            lista.append({Simbolo::Sinal, QByteArray(1, c), inicio, i});
        }
    }
    return lista;
}

class Verificador
{
public:
    Verificador(const QList<Simbolo>& s, const QString& tabela) : s_(s), tabela_(tabela.toUtf8().toLower()) {}

    // The positions holding the table's name, or nothing when the statement is not one of the
    // table's own.
    std::optional<QList<qsizetype>> verificar(bool& criacao)
    {
        criacao = false;
        if (palavras({"SET"}))
            return definicao() ? std::optional<QList<qsizetype>>(QList<qsizetype>{}) : std::nullopt;
        if (palavras({"UNLOCK", "TABLES"}) && s_.size() == 2)
            return QList<qsizetype>{};
        if (palavras({"DROP", "TABLE", "IF", "EXISTS"}) && s_.size() == 5 && daTabela(4))
            return QList<qsizetype>{4};
        if (palavras({"LOCK", "TABLES"}) && s_.size() == 4 && daTabela(2) && palavra(3, "WRITE"))
            return QList<qsizetype>{2};
        if (palavras({"ALTER", "TABLE"}) && s_.size() == 5 && daTabela(2) &&
            (palavra(3, "DISABLE") || palavra(3, "ENABLE")) && palavra(4, "KEYS"))
            return QList<qsizetype>{2};
        if (palavras({"CREATE", "TABLE"}) && daTabela(2) && sinal(3, '(') && criar()) {
            criacao = true;
            return QList<qsizetype>{2};
        }
        if (palavras({"INSERT", "INTO"}) && daTabela(2) && inserir())
            return QList<qsizetype>{2};
        return std::nullopt;
    }

private:
    bool palavra(qsizetype i, const char* p) const
    {
        return i < s_.size() && s_[i].tipo == Simbolo::Palavra &&
               s_[i].texto.compare(p, Qt::CaseInsensitive) == 0;
    }
    bool palavras(std::initializer_list<const char*> ps) const
    {
        qsizetype i = 0;
        for (const char* p : ps)
            if (!palavra(i++, p))
                return false;
        return true;
    }
    bool sinal(qsizetype i, char c) const
    {
        return i < s_.size() && s_[i].tipo == Simbolo::Sinal && s_[i].texto[0] == c;
    }
    bool daTabela(qsizetype i) const
    {
        return i < s_.size() && s_[i].tipo == Simbolo::Nome && s_[i].texto.toLower() == tabela_ &&
               !sinal(i + 1, '.');
    }

    // The session's own settings the dump opens and closes with, and nothing that reads a table,
    // reaches the server's global settings or changes how the server reads a text (a mode where a
    // backslash or a double quote means something else would split the statements elsewhere).
    static bool variavelDaSessao(QByteArray nome)
    {
        static const QSet<QByteArray> permitidas = {"character_set_client",
                                                    "character_set_results",
                                                    "character_set_connection",
                                                    "collation_connection",
                                                    "time_zone",
                                                    "unique_checks",
                                                    "foreign_key_checks",
                                                    "sql_mode",
                                                    "sql_notes",
                                                    "note_verbosity",
                                                    "innodb_strict_mode"};
        nome = nome.toLower();
        if (nome.startsWith("session."))
            nome = nome.mid(8);
        else if (nome.startsWith("local."))
            nome = nome.mid(6);
        return permitidas.contains(nome);
    }
    static bool variavelDoUsuario(const QByteArray& nome)
    {
        static const QRegularExpression forma("^@[A-Za-z0-9_]{1,64}$");
        return forma.match(QString::fromLatin1(nome)).hasMatch();
    }
    static QByteArray semPrefixo(QByteArray nome)
    {
        nome = nome.toLower();
        if (nome.startsWith("@@"))
            nome = nome.mid(2);
        if (nome.startsWith("session."))
            nome = nome.mid(8);
        else if (nome.startsWith("local."))
            nome = nome.mid(6);
        return nome;
    }
    // Character sets in which a backslash or a quote byte is always that character: in a set where
    // it may end a two-byte letter (gbk, big5, sjis) the server would end a text elsewhere than
    // the check and the client did.
    static bool conjuntoSeguro(QByteArray nome)
    {
        static const QSet<QByteArray> seguros = {"utf8", "utf8mb3", "utf8mb4", "latin1", "ascii", "binary"};
        nome = nome.toLower();
        if (nome.size() >= 2 && (nome.startsWith('\'') || nome.startsWith('"')))
            nome = nome.mid(1, nome.size() - 2);
        const qsizetype traco = nome.indexOf('_');
        return seguros.contains(traco < 0 ? nome : nome.left(traco));
    }
    // A value as the dump writes it for the target: a session variable's own value, a user
    // variable holding one, or a literal of the target's kind.
    bool valorDeDefinicao(qsizetype i, const QByteArray& alvo) const
    {
        if (i >= s_.size())
            return false;
        const Simbolo& v = s_[i];
        if (v.tipo == Simbolo::Palavra && v.texto.startsWith("@@"))
            return variavelDaSessao(v.texto.mid(2));
        const QByteArray destino = semPrefixo(alvo);
        // A user variable is only ever given a session variable's value, which a later setting may
        // put back: never a text that would reach a setting unchecked.
        if (alvo.startsWith('@') && !alvo.startsWith("@@"))
            return v.tipo == Simbolo::Palavra && (v.texto.compare("NULL", Qt::CaseInsensitive) == 0);
        if (v.tipo == Simbolo::Palavra && v.texto.startsWith('@'))
            return variavelDoUsuario(v.texto);
        if (destino == "names" || destino.startsWith("character_set_") || destino.startsWith("collation_"))
            return (v.tipo == Simbolo::Palavra || v.tipo == Simbolo::Texto) && conjuntoSeguro(v.texto);
        if (destino == "sql_mode")
            return v.tipo == Simbolo::Texto && !v.texto.toLower().contains("ansi") &&
                   !v.texto.toLower().contains("backslash");
        if (destino == "time_zone")
            return v.tipo == Simbolo::Texto || (v.tipo == Simbolo::Palavra && v.texto.toUpper() == "DEFAULT");
        static const QRegularExpression simples("^([0-9]{1,6}|ON|OFF|DEFAULT)$",
                                                QRegularExpression::CaseInsensitiveOption);
        return v.tipo == Simbolo::Palavra && simples.match(QString::fromLatin1(v.texto)).hasMatch();
    }
    bool definicao() const
    {
        qsizetype i = 1;
        if (palavra(i, "SESSION") || palavra(i, "LOCAL"))
            ++i;
        while (true) {
            if (i >= s_.size() || s_[i].tipo != Simbolo::Palavra)
                return false;
            const QByteArray alvo = s_[i].texto;
            if (palavra(i, "NAMES")) {
                if (!valorDeDefinicao(i + 1, "names") || s_[i + 1].texto.startsWith('@'))
                    return false;
                i += 2;
                if (palavra(i, "COLLATE")) {
                    if (!valorDeDefinicao(i + 1, "collation_connection") || s_[i + 1].texto.startsWith('@'))
                        return false;
                    i += 2;
                }
            } else {
                const bool valida = alvo.startsWith("@@")  ? variavelDaSessao(alvo.mid(2))
                                    : alvo.startsWith('@') ? variavelDoUsuario(alvo)
                                                           : variavelDaSessao(alvo);
                if (!valida || !sinal(i + 1, '=') || !valorDeDefinicao(i + 2, alvo))
                    return false;
                i += 3;
            }
            if (i == s_.size())
                return true;
            if (!sinal(i, ','))
                return false;
            ++i;
        }
    }

    // The table's columns and keys with the server's own engines: never a table filled from a
    // query or another table, tied to another table, kept in a folder of the archive's choice, or
    // read from a file or another server.
    bool criar() const
    {
        static const QSet<QByteArray> recusadas = {"select",     "references", "directory",
                                                   "connection", "union",      "like"};
        static const QSet<QByteArray> motores = {"innodb", "myisam", "aria", "memory", "heap"};
        int profundidade = 0;
        for (qsizetype i = 3; i < s_.size(); ++i) {
            const Simbolo& x = s_[i];
            if (x.tipo == Simbolo::Sinal) {
                if (x.texto[0] == '(')
                    ++profundidade;
                else if (x.texto[0] == ')' && --profundidade < 0)
                    return false;
                else if (x.texto[0] == '.' || x.texto[0] == '@')
                    return false;
                continue;
            }
            if (x.tipo != Simbolo::Palavra)
                continue;
            const QByteArray p = x.texto.toLower();
            if (recusadas.contains(p) || p.contains('@') ||
                (p.contains('.') && !(p[0] >= '0' && p[0] <= '9')))
                return false;
            if (p == "engine" || p == "type") {
                qsizetype j = i + 1;
                if (sinal(j, '='))
                    ++j;
                if (j >= s_.size() || !motores.contains(s_[j].texto.toLower()))
                    return false;
            }
        }
        return profundidade == 0;
    }

    bool literal(qsizetype& i) const
    {
        static const QRegularExpression numero(
            "^(([0-9]+(\\.[0-9]*)?([eE][+-]?[0-9]+)?)|0x[0-9A-Fa-f]+|0b[01]+)$");
        static const QRegularExpression introdutor("^_[A-Za-z0-9]{1,32}$");
        const auto ehNumero = [&](qsizetype k) {
            return k < s_.size() && s_[k].tipo == Simbolo::Palavra &&
                   numero.match(QString::fromLatin1(s_[k].texto)).hasMatch();
        };
        if (i >= s_.size())
            return false;
        const Simbolo& x = s_[i];
        if (x.tipo == Simbolo::Texto) {
            ++i;
            return true;
        }
        if (sinal(i, '-') || sinal(i, '+')) {
            if (!ehNumero(i + 1))
                return false;
            i += 2;
            return true;
        }
        if (x.tipo != Simbolo::Palavra)
            return false;
        if (ehNumero(i) || palavra(i, "NULL") || palavra(i, "TRUE") || palavra(i, "FALSE")) {
            ++i;
            return true;
        }
        // A character-set introducer or a hexadecimal or bit text: _binary '...', X'..', b'..'.
        const QString t = QString::fromLatin1(x.texto);
        const bool introduz = introdutor.match(t).hasMatch() || t.compare("x", Qt::CaseInsensitive) == 0 ||
                              t.compare("b", Qt::CaseInsensitive) == 0;
        if (introduz && i + 1 < s_.size() && (s_[i + 1].tipo == Simbolo::Texto || ehNumero(i + 1))) {
            i += 2;
            return true;
        }
        return false;
    }

    // Rows of plain values alone: no query, function or variable inside them.
    bool inserir() const
    {
        qsizetype i = 3;
        if (sinal(i, '(')) {
            ++i;
            while (true) {
                if (i >= s_.size() || s_[i].tipo != Simbolo::Nome || sinal(i + 1, '.'))
                    return false;
                ++i;
                if (sinal(i, ')')) {
                    ++i;
                    break;
                }
                if (!sinal(i, ','))
                    return false;
                ++i;
            }
        }
        if (!palavra(i, "VALUES"))
            return false;
        ++i;
        while (true) {
            if (!sinal(i, '('))
                return false;
            ++i;
            while (true) {
                if (!literal(i))
                    return false;
                if (sinal(i, ')')) {
                    ++i;
                    break;
                }
                if (!sinal(i, ','))
                    return false;
                ++i;
            }
            if (i == s_.size())
                return true;
            if (!sinal(i, ','))
                return false;
            ++i;
        }
    }

    const QList<Simbolo>& s_;
    const QByteArray tabela_;
};

} // namespace

QString FiltrarComandosDaTabela(const QString& origem, const QString& destino, const QString& tabela,
                                const QString& copia)
{
    QFile entrada(origem);
    QFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly))
        return FalhaPreparo;
    // A copy cut short by a full disk may still load, as a table short of its rows that would
    // then replace the live one: every write must reach the disk.
    const auto gravar = [&saida](const QByteArray& dados) { return saida.write(dados) == dados.size(); };
    // The program's own sessions skip the strict InnoDB row-size check (its wide settings tables
    // need that); the client's session must too, or such a table cannot be created again.
    if (!gravar("SET SESSION innodb_strict_mode=0;\n"))
        return FalhaPreparo + ": " + saida.errorString();
    const QByteArray nomeCopia = "`" + copia.toUtf8() + "`";
    LeitorComandos leitor(entrada);
    bool criou = false;
    while (true) {
        QByteArray comando;
        QString erro;
        if (!leitor.proximo(comando, erro))
            return erro;
        if (comando.isEmpty())
            break;
        const QByteArray limpo = comando.trimmed();
        const QList<Simbolo> simbolos = Simbolos(limpo);
        bool criacao = false;
        const auto nomes = Verificador(simbolos, tabela).verificar(criacao);
        if (!nomes) {
            QString trecho = QString::fromUtf8(limpo.left(120)).simplified();
            if (limpo.size() > 120)
                trecho += " ...";
            return "o arquivo traz um comando que não é da tabela " + tabela + ", não Restaurado: " + trecho;
        }
        criou = criou || criacao;
        QByteArray linha;
        qsizetype desde = 0;
        for (qsizetype k : *nomes) {
            linha += limpo.mid(desde, simbolos[k].inicio - desde) + nomeCopia;
            desde = simbolos[k].fim;
        }
        linha += limpo.mid(desde) + ";\n";
        if (!gravar(linha))
            return FalhaPreparo + ": " + saida.errorString();
    }
    if (!saida.flush())
        return FalhaPreparo + ": " + saida.errorString();
    return criou ? QString() : "o arquivo não é um backup da tabela " + tabela;
}
