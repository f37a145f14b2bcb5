#!/usr/bin/python3
"""Many clients at once for the same free starts of one day.

    corrida.py URL SERVICO DIA PEDIDOS INICIO...

Takes one session's form token, then sends PEDIDOS bookings at once from as
many threads, each for one of the starts in turn, each with its own
telephone; prints how they were answered: "reservados=N ocupados=N outros=N"
and one line per other answer."""
import http.client
import re
import sys
import threading
import urllib.parse

url, servico, dia, pedidos = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
inicios = sys.argv[5:]
partes = urllib.parse.urlsplit(url)


def conexao():
    return http.client.HTTPConnection(partes.hostname, partes.port, timeout=60)


c = conexao()
c.request("GET", f"/dados?servico={servico}&dia={dia}&inicio={inicios[0]}")
resposta = c.getresponse()
pagina = resposta.read().decode()
cookie = resposta.getheader("Set-Cookie").split(";")[0]
token = re.search(r'name="token" value="([^"]+)"', pagina).group(1)

largada = threading.Barrier(pedidos)
resultados = [None] * pedidos


def reservar(i):
    corpo = urllib.parse.urlencode({
        "token": token, "servico": servico, "dia": dia, "inicio": inicios[i % len(inicios)],
        "nome": f"Cliente {i}", "telefone": f"(21) 9{8000 + i:04d}-{1000 + i:04d}", "site": ""})
    c = conexao()
    largada.wait()
    try:
        c.request("POST", "/reservar", corpo,
                  {"Content-Type": "application/x-www-form-urlencoded", "Cookie": cookie})
        r = c.getresponse()
        resultados[i] = (r.status, r.read().decode())
    except Exception as erro:  # an answer that never came counts as such
        resultados[i] = (0, repr(erro))


threads = [threading.Thread(target=reservar, args=(i,)) for i in range(pedidos)]
for t in threads:
    t.start()
for t in threads:
    t.join()

reservados = sum(1 for estado, _ in resultados if estado == 303)
ocupados = sum(1 for estado, texto in resultados
               if estado == 409 and "Este horário acabou de ser ocupado. Escolha outro:" in texto)
outros = [(estado, texto[:200]) for estado, texto in resultados
          if estado != 303 and not (estado == 409 and "acabou de ser ocupado" in texto)]
print(f"reservados={reservados} ocupados={ocupados} outros={len(outros)}")
for estado, texto in outros[:5]:
    print(estado, texto.replace("\n", " "))
